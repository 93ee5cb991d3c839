/*
 * Checks the badge on the jump button, which shows how many jumps are left and a fill that runs
 * down after a jump. The fixture hands the badge its text, image and reload time, and puts the
 * player into the gameplay manager. The tests then change the jump count or raise the jump event
 * and look at the widgets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/PlayerQv.h"
#include "game/player/input/JumpUIQv.h"
#include "support/TestWorld.h"

namespace {

// The badge on the jump button, following a player held by the gameplay manager.
class JumpUIQvTest : public game_test::PrefsTest {
protected:
    // The player, the text and the image are assigned before the first step, so the badge's first
    // frame already finds them. The stored preferences are prepared by the base class before the
    // world is made.
    void SetUp() override {
        PrefsTest::SetUp();
        world = std::make_unique<testing_support::TestWorld>();
        manager = engine::GameObject::Create("GameplayManager").AddComponent<GameplayManagerQv>();
        player = engine::GameObject::Create("Player").AddComponent<PlayerQv>();
        manager->player = engine::Ref<PlayerQv>(player);

        engine::GameObject& button = engine::GameObject::Create("JumpButton");
        text = engine::GameObject::Create("Count", &button.GetTransform()).AddComponent<engine::Text>();
        image = engine::GameObject::Create("Reload", &button.GetTransform()).AddComponent<engine::Image>();
        badge = button.AddComponent<JumpUIQv>();
        badge->jumpText = engine::Ref<engine::Text>(text);
        badge->reloadImage = engine::Ref<engine::Image>(image);
        badge->reloadTime = 0.5f;
        world->Step(1);
    }
    // Undoes SetUp in reverse: the world and its objects go while the preferences fixture is still
    // in place.
    void TearDown() override {
        world.reset();
        PrefsTest::TearDown();
    }
    bool TextShown() const { return text->GetGameObject().ActiveSelf(); }

    std::unique_ptr<testing_support::TestWorld> world;
    GameplayManagerQv* manager = nullptr;
    PlayerQv* player = nullptr;
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    JumpUIQv* badge = nullptr;
};

TEST_F(JumpUIQvTest, TheBadgeCountsJumpsLeftOnlyWithDoubleJump) {
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
    player->DoubleJumpOn = false;
    player->SetJumpCount(0);
    EXPECT_FALSE(TextShown());

    player->DoubleJumpOn = true;
    struct Case {
        int count;
        const char* text;
    };
    // The label is two minus the jumps made, so a count of 1 gives "x1". The last row goes back
    // from 2 to 0, as after a landing, and must bring "x2" back.
    for (Case c : {Case{0, "x2"}, Case{1, "x1"}, Case{2, "x0"}, Case{0, "x2"}}) {
        SCOPED_TRACE(c.count);
        player->SetJumpCount(c.count);
        EXPECT_TRUE(TextShown());
        EXPECT_EQ(text->text, c.text);
    }
    player->DoubleJumpOn = false;  // the booster ran out
    // The label is looked at after a count change, so the test does not ask that switching the
    // flag alone hides it.
    player->SetJumpCount(0);
    EXPECT_FALSE(TextShown());
}

TEST_F(JumpUIQvTest, EachJumpRunsTheReloadFillDown) {
    // No step runs between the event and the checks, so the handler must show a full image at
    // once.
    PlayerQv::OnJump.Raise();
    EXPECT_TRUE(badge->isReloading);
    EXPECT_TRUE(image->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    world->Step(15);  // 0.25 s of 0.5
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.05f);
    PlayerQv::OnJump.Raise();  // a second jump restarts it
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    // 31 steps of 1/60 s are about 0.517 s, just past the 0.5 s reload counted from the second
    // jump.
    world->Step(31);
    EXPECT_FALSE(badge->isReloading);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
}

}  // namespace
