/*
 * Checks where the UI layout puts rectangles on screen and what triangles an image builds,
 * comparing both with numbers worked out by hand. The layout tests build a UiTestWorld of a given
 * screen size, set anchors, pivot and offsets on an element, and read ScreenBounds, LocalToScreen
 * or the canvas's ScaleFactor straight away, without running a frame. Screen coordinates are
 * pixels with y going up from the bottom-left corner. The image tests skip the screen and call
 * Populate with a rectangle of their own. Screen's size and insets are static, so tests that
 * change them directly put them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::RectTransform;

// One row of the layout table: the inputs of a RectTransform and the bounds it must give at two
// screen sizes. The width and height are the anchor span times the parent size plus sizeDelta. The
// pivot point lies at the same fraction of the anchor span, moved by anchoredPosition.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec4 at800x600;  // screen bounds x, y, w, h
    glm::vec4 at1600x900;
};

// To trace "stretch with insets" at 800x600: the size is 800 - 20 by 600 - 40, so 780 by 560. The
// pivot sits at 400 + 5 = 405 across and 300 up. Half the size back from there gives the corner
// (15, 20). In the last row the pivot is a quarter along a 400 px span, at 100 + 8 = 108, and a
// quarter of the width back gives x = 8.
const LayoutCase kCases[] = {
    {"centred fixed",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {350, 275, 100, 50},
     {750, 425, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 20, 100, 50}},
    {"top-right corner, pivot top-right",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {690, 540, 100, 50},
     {1490, 840, 100, 50}},
    {"stretch full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}, {0, 0, 1600, 900}},
    {"stretch with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {5, 0},
     {-20, -40},
     {15, 20, 780, 560},
     {15, 20, 1580, 860}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520, 800, 80}, {0, 820, 1600, 80}},
    {"left half, pivot off-centre",
     {0, 0},
     {0.5f, 1},
     {0.25f, 0.5f},
     {8, 0},
     {0, 0},
     {8, 0, 400, 600},
     {8, 0, 800, 900}},
};

TEST(RectTransformTest, LayoutTableAtTwoScreenSizes) {
    for (glm::ivec2 screen : {glm::ivec2(800, 600), glm::ivec2(1600, 900)}) {
        UiTestWorld w(screen.x, screen.y);
        // Elements of earlier rows stay in the world as siblings. Each is laid out against the
        // canvas alone, so they do not affect the row being checked.
        for (const LayoutCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(screen.x));
            RectTransform* r = w.Element(c.name, nullptr, c.anchoredPosition, c.sizeDelta);
            // Element is given only position and size, so anchors and pivot are replaced here,
            // before the bounds are read.
            r->anchorMin = c.anchorMin;
            r->anchorMax = c.anchorMax;
            r->pivot = c.pivot;
            glm::vec4 expected = screen.x == 800 ? c.at800x600 : c.at1600x900;
            glm::vec4 got = r->ScreenBounds();
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-3f) << "component " << i;
        }
    }
}

TEST(RectTransformTest, NestedScaledRotatedAndCanvasScaling) {
    UiTestWorld w(1920, 1080);
    // Width and height both give 1920 / 960 = 1080 / 540 = 2, so the result does not depend on how
    // the two are combined.
    w.canvas->referenceResolution = {960, 540};  // scale 2 at any match
    RectTransform* panel = w.Element("Panel", nullptr, {100, 0}, {200, 100});
    RectTransform* child = w.Element("Child", &panel->GetGameObject(), {0, 0}, {20, 10});
    // Anchored to the panel's top-right corner, the child sits (100, 50) canvas units from the
    // panel's centre, which is (200, 100) in pixels.
    child->anchorMin = child->anchorMax = {1, 1};
    // Panel centre: canvas (480 + 100, 270) -> screen (1160, 540); child at its top-right corner.
    EXPECT_EQ(glm::vec2(child->LocalToScreen() * glm::vec3(0, 0, 1)), glm::vec2(1160 + 200, 540 + 100));
    // Scaling the panel shrinks the offset of its child about the panel's pivot, from (200, 100)
    // to (100, 50) pixels, while the panel's own centre stays put.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(glm::vec2(child->LocalToScreen() * glm::vec3(0, 0, 1)), glm::vec2(1160 + 100, 540 + 50));
    panel->GetTransform().SetLocalScale({1, 1, 1});
    // A quarter turn counter-clockwise takes the offset (x, y) to (-y, x), so (200, 100) becomes
    // (-100, 200). The comparison is approximate because the sine and cosine are not exact.
    panel->GetTransform().SetLocalEulerAngles({0, 0, 90});
    glm::vec2 p(child->LocalToScreen() * glm::vec3(0, 0, 1));
    EXPECT_NEAR(p.x, 1160 - 100, 1e-3f);
    EXPECT_NEAR(p.y, 540 + 200, 1e-3f);
}

// The scale blends the width and height ratios as powers: widthRatio^(1 - match) *
// heightRatio^match. At 1920x540 the ratios are 1 and 0.5, so a match of 0.5 gives the square root
// of 0.5, about 0.7071, where a plain average would give 0.75.
TEST(RectTransformTest, CanvasScaleMatchesWidthOrHeight) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.0f, 1.0f}, {{960, 540}, 0.5f, 0.5f},         {{1920, 540}, 0.0f, 1.0f},
        {{1920, 540}, 1.0f, 0.5f},  {{1920, 540}, 0.5f, 0.70710678f}, {{2400, 1080}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiTestWorld w(c.screen.x, c.screen.y);
        w.canvas->referenceResolution = {1920, 1080};
        // The mode has to be chosen explicitly, because the default one takes no notice of
        // matchWidthOrHeight.
        w.canvas->screenMatchMode = engine::CanvasScaleMode::MatchWidthOrHeight;
        w.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(w.canvas->ScaleFactor(), c.scale, 1e-5f);
        // A full-stretch child covers the whole screen whatever the scale.
        RectTransform* r = w.Element("Full", nullptr, {0, 0}, {0, 0});
        r->Stretch();
        glm::vec4 b = r->ScreenBounds();
        EXPECT_NEAR(b.z, c.screen.x, 1e-2f);
        EXPECT_NEAR(b.w, c.screen.y, 1e-2f);
    }
}

// The default scaler keeps the whole 1920x1080 reference rectangle inside the safe area at every
// shape (phones landscape, a tablet, a window taller than wide), with or without a notch; the
// root's own backdrop still covers the whole screen, notch included.
TEST(RectTransformTest, ExpandFitsTheReferenceInsideTheSafeAreaAtEveryShape) {
    // Insets are listed as left, top, right, bottom. The expected scale is the smaller of safe
    // width / 1920 and safe height / 1080. The second row has a safe area of 2340 - 264 = 2076 by
    // 1080 - 63 = 1017, giving ratios of about 1.081 and 0.942, so height decides. On the tablet
    // 2048 / 1920 is smaller than 1536 / 1080, so width decides.
    struct Case {
        const char* name;
        glm::ivec2 screen;
        engine::ScreenInsets insets;
        float scale;
    } cases[] = {
        {"16:9", {1920, 1080}, {}, 1.0f},
        {"19.5:9 with a notch and a home bar", {2340, 1080}, {132, 0, 132, 63}, 1017.0f / 1080},
        {"20:9", {2400, 1080}, {}, 1.0f},
        {"4:3 tablet", {2048, 1536}, {}, 2048.0f / 1920},
        {"16:9 with a notch that cuts into the width", {1920, 1080}, {120, 0, 0, 0}, 1800.0f / 1920},
        {"taller than wide", {720, 1280}, {}, 720.0f / 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestWorld w(c.screen.x, c.screen.y);
        engine::Screen::SetSafeAreaInsets(c.insets);
        w.canvas->referenceResolution = {1920, 1080};
        // A match of 1 would follow height alone and give the tablet about 1.42 instead of 1.067,
        // so the scale check below would notice if it were used.
        w.canvas->matchWidthOrHeight = 1;  // ignored by the default mode
        EXPECT_NEAR(w.canvas->ScaleFactor(), c.scale, 1e-5f);
        const glm::vec4 safe = engine::Screen::SafeArea();
        // Allows a hundredth of a pixel on each side, since scaling by ratios such as 1017 / 1080
        // leaves rounding errors.
        auto inside = [&](glm::vec4 b) {
            return b.x >= safe.x - 0.01f && b.y >= safe.y - 0.01f && b.x + b.z <= safe.x + safe.z + 0.01f &&
                   b.y + b.w <= safe.y + safe.w + 0.01f;
        };
        RectTransform* reference = w.Element("Reference", nullptr, {0, 0}, {1920, 1080});
        EXPECT_TRUE(inside(reference->ScreenBounds()));
        for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 1)}) {
            RectTransform* r = w.Element("Corner", nullptr, {0, 0}, {150, 150});
            // With anchors and pivot on the same corner, the square grows inward from that corner
            // of the safe area.
            r->anchorMin = r->anchorMax = r->pivot = corner;
            EXPECT_TRUE(inside(r->ScreenBounds())) << corner.x << "," << corner.y;
        }
        RectTransform* full = w.Element("Full", nullptr, {0, 0}, {0, 0});
        full->Stretch();
        glm::vec4 b = full->ScreenBounds();
        EXPECT_NEAR(b.x, safe.x, 1e-2f);
        EXPECT_NEAR(b.z, safe.z, 1e-2f);
        EXPECT_NEAR(b.w, safe.w, 1e-2f);

        // A touch in the notch lands on the root's backdrop, not on anything laid out.
        w.canvasObject->AddComponent<engine::Image>()->raycastTarget = true;
        // Both elements are children of the canvas and would take the touch before the root does.
        // The corner squares can stay, since a point halfway up the left edge misses them.
        reference->GetGameObject().SetActive(false);
        full->GetGameObject().SetActive(false);
        engine::Graphic* hit = engine::UiSystem::Current()->Raycast({1, c.screen.y / 2.0f});
        ASSERT_NE(hit, nullptr);
        // Only with a left inset does x = 1 fall outside the safe area, so only then must the hit
        // be the root.
        if (c.insets.left > 0) {
            EXPECT_EQ(&hit->GetGameObject(), w.canvasObject);
        }
        // The insets belong to Screen and not to the world, so they are cleared here and not left
        // to the destruction of w.
        engine::Screen::SetSafeAreaInsets({});
    }
}

TEST(RectTransformTest, SafeAreaIgnoresInsetsThatWouldLeaveNoScreen) {
    engine::Screen::SetSize(1000, 500);
    engine::Screen::SetSafeAreaInsets({-5, 10, 900, 20});  // left/right leave nothing: ignored
    // The two axes are judged separately. The horizontal insets are dropped, while the vertical
    // ones apply: the area starts 20 px up and is 500 - 10 - 20 = 470 px high.
    EXPECT_EQ(engine::Screen::SafeArea(), glm::vec4(0, 20, 1000, 470));
    engine::Screen::SetSafeAreaInsets({});
    engine::Screen::SetSize(1280, 720);
}

TEST(RectTransformTest, ScreenPointToLocalAndContains) {
    UiTestWorld w(800, 600);
    RectTransform* r = w.Element("Box", nullptr, {0, 0}, {200, 100});
    // With the pivot at its bottom-left, the box starts at the screen centre (400, 300). Scaled by
    // two, it covers 400 by 200 pixels, up to (800, 500).
    r->pivot = {0, 0};
    r->GetTransform().SetLocalScale({2, 2, 1});
    glm::vec2 local;
    ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(*r, {400 + 20, 300 + 10}, local));
    // Local points are measured from the pivot in unscaled units, so 20 by 10 pixels come back as
    // 10 by 5.
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, 5, 1e-4f);
    EXPECT_TRUE(r->ContainsScreenPoint({400 + 399, 300 + 199}));
    EXPECT_FALSE(r->ContainsScreenPoint({400 + 401, 300 + 10}));
    EXPECT_FALSE(r->ContainsScreenPoint({399, 310}));
    // Offsets round-trip through the anchors.
    r->SetOffsetMin({-50, -50});
    // Moving the lower-left offset leaves the upper-right one at (200, 100), so the rectangle
    // grows to 250 by 150 instead of shifting.
    EXPECT_EQ(r->OffsetMin(), glm::vec2(-50, -50));
    EXPECT_EQ(r->OffsetMax(), glm::vec2(200, 100));
}

struct FillCase {
    engine::FillMethod method;
    int origin;
    float amount;
};

TEST(ImageTest, FilledImagesCoverTheirFillAmount) {
    UiTestWorld w;
    auto& go = engine::GameObject::Create("Fill", &w.canvasObject->GetTransform());
    go.AddComponent<RectTransform>();
    auto* img = go.AddComponent<engine::Image>();
    img->imageType = engine::ImageType::Filled;
    // The area is 100 * 60 = 6000. The sides differ on purpose-relevant numbers: a radial eighth
    // must cover 750, which is the triangle from the centre to an edge's midpoint and on to a
    // corner, 50 * 30 / 2. The sweep therefore reaches the corner at an eighth, although a true 45
    // degree line would not.
    const glm::vec4 rect(-50, -30, 100, 60);
    for (auto method :
         {engine::FillMethod::Horizontal, engine::FillMethod::Vertical, engine::FillMethod::Radial360}) {
        // Each origin goes to each method, so Horizontal and Vertical must also keep the right
        // area when given 3.
        for (int origin : {0, 1, 3}) {
            for (bool cw : {true, false}) {
                for (float amount : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f, 1.0f}) {
                    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(method) << " origin "
                                                    << origin << " cw " << cw << " amount " << amount);
                    img->fillMethod = method;
                    img->fillOrigin = origin;
                    img->fillClockwise = cw;
                    img->fillAmount = amount;
                    engine::UiGeometry g;
                    img->Populate(g, rect);
                    // A radial fill sweeps an angle, so its area is proportional only at eighths.
                    bool eighth = std::abs(amount * 8 - std::round(amount * 8)) < 1e-6f;
                    if (method != engine::FillMethod::Radial360 || eighth) {
                        EXPECT_NEAR(g.Area(), amount * 6000, 6000 * 1e-4f);
                    }
                    // This holds for every amount, including radial ones such as 0.3 whose area is
                    // not compared.
                    for (const auto& v : g.triangles) {
                        EXPECT_GE(v.position.x, -50 - 1e-3f);
                        EXPECT_LE(v.position.x, 50 + 1e-3f);
                        EXPECT_GE(v.position.y, -30 - 1e-3f);
                        EXPECT_LE(v.position.y, 30 + 1e-3f);
                    }
                }
            }
        }
    }
}

TEST(ImageTest, RadialFillStartsAtTheOriginAndSweepsClockwise) {
    UiTestWorld w;
    auto& go = engine::GameObject::Create("Fill", &w.canvasObject->GetTransform());
    go.AddComponent<RectTransform>();
    auto* img = go.AddComponent<engine::Image>();
    img->imageType = engine::ImageType::Filled;
    img->fillMethod = engine::FillMethod::Radial360;
    img->fillAmount = 0.25f;  // top origin, clockwise: the upper-right quarter
    engine::UiGeometry g;
    // The rectangle is centred on zero, so the sign of a coordinate tells which quarter a vertex
    // is in. A sweep the other way would give negative x. The small tolerance is for vertices
    // lying on the axes.
    img->Populate(g, {-10, -10, 20, 20});
    for (const auto& v : g.triangles) {
        EXPECT_GE(v.position.x, -1e-4f);
        EXPECT_GE(v.position.y, -1e-4f);
    }
}

TEST(ImageTest, SlicedKeepsBordersAndPreserveAspectFits) {
    UiTestWorld w;
    auto& go = engine::GameObject::Create("Panel", &w.canvasObject->GetTransform());
    go.AddComponent<RectTransform>();
    auto* img = go.AddComponent<engine::Image>();
    img->sprite = engine::ProceduralSprite::Make(engine::SpriteShape::RoundedRect, 32, 8);
    img->imageType = engine::ImageType::Sliced;
    engine::UiGeometry g;
    img->Populate(g, {0, 0, 300, 100});
    // Nine patches, each of two triangles with three vertices, make 54. The area check then shows
    // that together they cover the rectangle once.
    EXPECT_EQ(g.triangles.size(), 9u * 6);
    EXPECT_NEAR(g.Area(), 300 * 100, 1e-2f);
    float minCornerX = 1e9f;
    for (const auto& v : g.triangles) {
        // Skipping the vertices at x = 0 leaves the inner edge of the left border as the smallest
        // x, which is the border's width.
        if (v.position.x > 0) minCornerX = std::min(minCornerX, v.position.x);
    }
    EXPECT_NEAR(minCornerX, 9, 1e-3f);  // border = radius + 1 px, not stretched

    img->imageType = engine::ImageType::Simple;
    img->preserveAspect = true;
    // Starts from empty geometry, so the area below counts the second image alone. A square sprite
    // fitted into 300 by 100 is limited by the height and covers 100 by 100.
    g = {};
    img->Populate(g, {0, 0, 300, 100});
    EXPECT_NEAR(g.Area(), 100 * 100, 1e-2f);
}

}  // namespace
