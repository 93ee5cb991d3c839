/*
 * Checks the looping animation components by sampling what they do to transforms, text, colours
 * and materials at chosen moments. A test adds a component through the fixture, sets its fields in
 * the configure callback, runs one frame to let it start, then advances game time and compares.
 * Sample times sit slightly past or between the nominal changes, and tolerances absorb the frame
 * in which a leg ends. What Stop leaves behind differs by component, so the parameterized suite
 * covers those that return to their rest and separate tests cover the others.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/world/TrapTestSupport.h"
#include "game/world/anim/BGLoop.h"
#include "game/world/anim/ClockWiseAnimation.h"
#include "game/world/anim/ColoringAnim.h"
#include "game/world/anim/ComplexYoyoAnimation.h"
#include "game/world/anim/FadingSpriteRenderer.h"
#include "game/world/anim/LoadingTextAnim.h"
#include "game/world/anim/MaterialOffsetAnim.h"
#include "game/world/anim/ScaleAnim.h"
#include "game/world/anim/ShakingAnim.h"
#include "game/world/anim/SpinningAnim.h"
#include "game/world/anim/YoYoAnimation.h"

namespace {

using namespace KeloExtension::Animation;
using trap_test::TrapTest;

using AnimationTest = TrapTest;

// The pivot says which part of the path the rest point is. With Center the distance is split
// around it, 10 - 1 = 9 to 10 + 1 = 11; Positive starts at the rest and Negative ends there.
struct PathCase {
    AnimPivot pivot;
    bool reverse;
    float start, end;  // along x, from a rest at x = 10 with distance 2
};

TEST(MovePathTest, ThePivotPlacesTheRestOnThePathAndReverseSwapsItsEnds) {
    for (const PathCase& c : std::vector<PathCase>{{AnimPivot::Positive, false, 10, 12},
                                                   {AnimPivot::Center, false, 9, 11},
                                                   {AnimPivot::Negative, false, 8, 10},
                                                   {AnimPivot::Center, true, 11, 9}}) {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        auto path = MovePath({10, 5, 0}, 2, AnimAxis::X, c.pivot, c.reverse);
        EXPECT_EQ(path[0], glm::vec3(c.start, 5, 0));
        EXPECT_EQ(path[1], glm::vec3(c.end, 5, 0));
    }
}

TEST_F(AnimationTest, AYoYoBobsUpFromItsRestAndStartsOverFromItEachTimeItIsEnabled) {
    auto* yoyo = Add<YoYoAnimation>("Pickup", {0, 1, 0});
    Frames(1);
    Seconds(1.02);
    EXPECT_NEAR(yoyo->GetTransform().LocalPosition().y, 1.1f, 2e-3f) << "0.1 up in 1 s";
    Seconds(1.02);
    EXPECT_NEAR(yoyo->GetTransform().LocalPosition().y, 1.0f, 2e-3f) << "and back in 1 s";
    Seconds(0.5);
    // Disabling in mid-rise leaves the object where it was. The rest is restored by enabling, at
    // once and without a frame in between.
    yoyo->GetGameObject().SetActive(false);
    EXPECT_GT(yoyo->GetTransform().LocalPosition().y, 1.02f);
    yoyo->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(yoyo->GetTransform().LocalPosition().y, 1.0f) << "from its rest again";
    // Half of the one-second rise gives half of the 0.1 height. Had the displaced height been
    // taken as a new rest, the object would be higher than 1.05.
    Seconds(0.5);
    EXPECT_NEAR(yoyo->GetTransform().LocalPosition().y, 1.05f, 5e-3f);
}

TEST_F(AnimationTest, AReversedComplexYoyoBeginsAtTheEndAndStillTakesTimeDo1TowardIt) {
    auto* yoyo = Add<ComplexYoyoAnimation>("Crate", {0, 0, 0}, [](ComplexYoyoAnimation& a) {
        // Reversing swaps the end points but not the durations tied to them. The first leg runs
        // from 4 to 0 in timeDo2 = 0.5 s, the second from 0 to 4 in timeDo1 = 2 s.
        a.reverse = true;
        a.distance = 4;
        a.axis = AnimAxis::X;
        a.timeDo1 = 2;     // toward the end point (x = 4)
        a.timeDo2 = 0.5f;  // back to the start point (x = 0)
        // Linear easing makes half the time half the distance, which the check at x = 2 relies on.
        a.ease = engine::Ease::Linear;
    });
    Frames(1);
    EXPECT_FLOAT_EQ(yoyo->GetTransform().LocalPosition().x, 4) << "begins at the end point";
    Seconds(0.52);
    EXPECT_NEAR(yoyo->GetTransform().LocalPosition().x, 0, 0.1f) << "to the start in timeDo2";
    Seconds(1.02);
    EXPECT_NEAR(yoyo->GetTransform().LocalPosition().x, 2, 0.2f) << "halfway after 1 s of timeDo1";
}

TEST_F(AnimationTest, TheLoadingTextCountsUpItsPatternAndLoopZeroIsThePrefixAlone) {
    auto* anim = Add<LoadingTextAnim>(
        "Label", {}, [](LoadingTextAnim& a) { a.GetGameObject().AddComponent<engine::Text>(); });
    auto* text = anim->GetComponent<engine::Text>();
    std::vector<std::string> shown;
    Frames(1);
    // The text changes every 0.5 s, so an offset of 0.25 s puts the samples mid-interval, where a
    // frame more or less cannot change the result.
    Seconds(0.25);  // sampled between the changes
    for (int i = 0; i < 5; ++i) {
        shown.push_back(text->text);
        Seconds(0.5);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));

    anim->loop = 0;
    anim->Play();
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text->text, "Loading");
        Seconds(0.5);
    }
    anim->loop = -1;  // no patterns at all: still one wait per showing, never a hang
    anim->Play();
    Seconds(0.6);
    EXPECT_EQ(text->text, "Loading");
}

TEST_F(AnimationTest, AFadeWithLoopZeroGoesUpAndDownOnceAndStopLeavesItOpaque) {
    // The sprite sits on an object of its own, so the fade reaches it through mainSR and not
    // through its own object.
    auto* sprite = Add<engine::SpriteRenderer>("Glow");
    auto* fade = Add<FadingSpriteRenderer>("Fade", {}, [sprite](FadingSpriteRenderer& f) {
        f.mainSR = engine::Ref<engine::SpriteRenderer>(sprite);
    });
    Frames(1);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    Seconds(1.02);
    EXPECT_NEAR(sprite->color.a, 1, 0.01f);
    Seconds(1.02);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.01f);
    // The single cycle took two seconds; another second would show a repeat as a rising alpha.
    Seconds(1);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f) << "once only";
    fade->Play();
    Seconds(0.5);
    // Stopping halfway up jumps to full opacity, not to the 0.5 the fade began from, and the
    // following second shows that no tween is still writing the alpha.
    fade->Stop();
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(AnimationTest, ColoringCyclesThroughItsColoursAndAnEmptyListChangesNothing) {
    auto* anim = Add<ColoringAnim>("Sign", {}, [](ColoringAnim& c) {
        c.GetGameObject().AddComponent<engine::SpriteRenderer>();
        c.timeDo = 0.5f;
        c.colors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
    });
    auto* sprite = anim->GetComponent<engine::SpriteRenderer>();
    Frames(1);
    Seconds(0.45);  // each colour takes timeDo and the frame that notices its end
    EXPECT_NEAR(sprite->color.r, 1, 0.15f);
    EXPECT_NEAR(sprite->color.g, 0, 0.15f);
    Seconds(0.5);
    EXPECT_NEAR(sprite->color.b, 1, 0.15f);
    EXPECT_NEAR(sprite->color.r, 0, 0.15f);
    // Slightly more than timeDo, because the late frame at the end of each colour adds up over the
    // three legs.
    Seconds(0.55);
    EXPECT_NEAR(sprite->color.r, 1, 0.15f) << "and round again";

    anim->colors.clear();
    anim->Play();
    // Taken after Play, so the comparison covers whatever Play itself might have changed as well
    // as the frames that follow.
    engine::Color before = sprite->color;
    Frames(30);
    EXPECT_EQ(sprite->color.r, before.r);
    EXPECT_EQ(sprite->color.b, before.b);
}

TEST_F(AnimationTest, ATextureScrollsOnItsOwnCopyOfTheMaterial) {
    // Two renderers share one material. Scrolling must give the water its own instance, or the
    // pond would scroll along with it.
    auto shared = std::make_shared<engine::Material>();
    engine::GameObject& waterObject = engine::GameObject::Create("Water");
    auto* water = waterObject.AddComponent<engine::MeshRenderer>();
    water->materials = {shared};
    auto* other =
        Add<engine::MeshRenderer>("Pond", {}, [&](engine::MeshRenderer& r) { r.materials = {shared}; });
    auto* scroll = waterObject.AddComponent<MaterialOffsetAnim>();
    scroll->deltaSpeed = {0.25f, -0.5f};
    Frames(1);
    Seconds(1);
    glm::vec2 offset = water->GetMaterial()->textureOffset;
    EXPECT_NEAR(offset.x, 0.25f, 0.01f);
    EXPECT_NEAR(offset.y, 0.5f, 0.01f) << "kept within one repeat: -0.5 is 0.5";
    EXPECT_EQ(other->GetMaterial(), shared.get());
    EXPECT_EQ(shared->textureOffset, glm::vec2(0));
    // Stopping freezes the offset where it is and does not reset it to zero.
    scroll->Stop();
    Seconds(0.5);
    EXPECT_EQ(water->GetMaterial()->textureOffset, offset);
}

// The looping members Stop returns to their rest, whatever the motion did.
struct RestCase {
    // Becomes part of the generated test name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::function<LoopingAnim*(AnimationTest&)> build;
    std::function<bool(engine::Transform&)> atRest;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RestCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimationRestTest : public AnimationTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(AnimationRestTest, PlaysByItselfAndStopRestores) {
    LoopingAnim* anim = GetParam().build(*this);
    engine::Transform& t = anim->GetTransform();
    Frames(1);
    // The motion must be away from its rest at this moment, or the check after Stop would prove
    // nothing. A new case needs timings that satisfy this.
    Seconds(0.3);
    EXPECT_FALSE(GetParam().atRest(t)) << "it started with the scene";
    anim->Stop();
    EXPECT_TRUE(GetParam().atRest(t));
    // A tween that survived Stop would move the object off its rest again during this time.
    Seconds(0.5);
    EXPECT_TRUE(GetParam().atRest(t));
}

INSTANTIATE_TEST_SUITE_P(
    Members, AnimationRestTest,
    ::testing::Values(
        RestCase{"Swing",
                 [](AnimationTest& t) {
                     // A rest angle other than 0 tells a return to the configured rest from a
                     // plain reset to zero; the other cases with a position or angle do the same.
                     return t.Add<ClockWiseAnimation>("Sign", {},
                                                      [](ClockWiseAnimation& a) { a.rootAngle = 5; });
                 },
                 [](engine::Transform& t) { return std::abs(t.LocalEulerAngles().z - 5) < 1e-3f; }},
        RestCase{"Pulse", [](AnimationTest& t) { return t.Add<ScaleAnim>("Button"); },
                 [](engine::Transform& t) { return t.LocalScale() == glm::vec3(1); }},
        RestCase{"Shake",
                 [](AnimationTest& t) {
                     return t.Add<ShakingAnim>("Rock", {3, 0, 0}, [](ShakingAnim& a) { a.timeDo = 1; });
                 },
                 [](engine::Transform& t) { return t.LocalPosition() == glm::vec3(3, 0, 0); }},
        RestCase{"Spin",
                 [](AnimationTest& t) {
                     return t.Add<SpinningAnim>("Fan", {}, [](SpinningAnim& s) {
                         // Set before the first frame, so that the spin takes 20 degrees as its
                         // rest.
                         s.GetTransform().SetLocalEulerAngles({0, 20, 0});
                         s.timeDo = 1;
                     });
                 },
                 [](engine::Transform& t) { return std::abs(t.LocalEulerAngles().y - 20) < 1e-3f; }}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, ABackgroundScrollsDownItsHeightAndStartsOver) {
    auto* bg = Add<BGLoop>("Backdrop", {}, [](BGLoop& b) {
        auto* rect = b.GetGameObject().AddComponent<engine::RectTransform>();
        // The height of 400 over timeMove = 2 s scrolls 200 per second: -200 after 1 s. At 2.5 s
        // one pass is complete and 0.5 s of the next gives -100.
        rect->sizeDelta = {100, 400};
        b.timeMove = 2;
    });
    auto* rect = bg->GetComponent<engine::RectTransform>();
    Frames(1);
    Seconds(1);
    EXPECT_NEAR(rect->anchoredPosition.y, -200, 5);
    Seconds(1.5);
    EXPECT_NEAR(rect->anchoredPosition.y, -100, 5) << "round again";
}

}  // namespace
