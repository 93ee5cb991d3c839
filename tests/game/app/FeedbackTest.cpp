/*
 * Checks the death feedback and the finish celebration on a headless runtime. The tests call the
 * player's Die and the finish's OnPlayerEnter directly, step frames, then read component state
 * back: tint alpha, camera noise gain, playing particle systems and played clips. The fixture
 * supplies a floor, an activated player and a gameplay manager that refers to it, and each test
 * adds the objects it observes.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenTint.h"
#include "game/app/DeathFeedbackQv.h"
#include "game/app/FinishCelebrationQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerTestSupport.h"
#include "game/player/camera/VirtualCameraControllerQv.h"

namespace {

// What a death and the finish show, on the shipped templates, around the player of the player
// tests.
class FeedbackTest : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Built in code rather than loaded from a scene, so the manager's player reference has to
        // be set by hand.
        gameplay = engine::GameObject::Create("Gameplay").AddComponent<GameplayManagerQv>();
        gameplay->player = engine::Ref<PlayerQv>(player);
        Floor();
        Place({0, 0.05f, 0});
        player->IsActivated = true;
    }
    // Adds each system's bool as 0 or 1, so the result counts what is playing right now; a burst
    // that has ended no longer counts.
    static int Playing(engine::GameObject& root) {
        int n = 0;
        for (auto* p : root.GetComponentsInChildren<engine::ParticleSystem>()) n += p->IsPlaying();
        return n;
    }
    GameplayManagerQv* gameplay = nullptr;
};

TEST_F(FeedbackTest, ADeathBurstsFlashesAndShakes) {
    engine::GameObject& rig = engine::GameObject::Create("Rig");
    // The rig stays inactive while it is put together, so its components wake with flash, burst
    // and the child camera already in place.
    rig.SetActive(false);
    engine::GameObject& cam = engine::GameObject::Create("VCam", &rig.GetTransform());
    cam.AddComponent<engine::VirtualCamera>();
    auto* noise = cam.AddComponent<engine::CameraNoise>();
    rig.AddComponent<VirtualCameraControllerQv>();
    engine::GameObject& flashObject = engine::GameObject::Create("Flash", &rig.GetTransform());
    auto* feedback = rig.AddComponent<DeathFeedbackQv>();
    feedback->flash = engine::Ref<engine::ScreenTint>(flashObject.AddComponent<engine::ScreenTint>());
    feedback->burst = engine::Resources::Load<engine::Template>("Prefabs/Player/DeathBurst");
    ASSERT_TRUE(feedback->burst);
    rig.SetActive(true);
    engine::GameObject::Create("Main Camera").AddComponent<engine::CameraBrain>();
    Frames(2);
    EXPECT_FALSE(feedback->flash->Enabled());

    player->Die(true, false);
    Frames(1);
    EXPECT_TRUE(feedback->flash->Enabled());
    EXPECT_GT(feedback->flash->color.a, 0.3f);
    EXPECT_GT(noise->amplitudeGain, 0.0f);  // the short shake
    int bursts = 0;
    // Searches the whole runtime, not the rig, because the burst appears at the player.
    for (auto* p : runtime->FindObjectsOfType<engine::ParticleSystem>()) bursts += p->IsPlaying();
    EXPECT_GE(bursts, 2);  // the stars and the puff, where the player is
    Frames(40);            // 0.67 s of real time
    EXPECT_FALSE(feedback->flash->Enabled());
}

TEST_F(FeedbackTest, TheFinishBurstsConfettiAndPlaysTheFanfareOnce) {
    engine::GameObject* area = engine::Resources::Instantiate("Prefabs/Rooms/EndArea");
    ASSERT_NE(area, nullptr);
    auto* finish = area->GetComponentInChildren<FinishCelebrationQv>();
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(finish->confetti.Get(), nullptr);
    ASSERT_TRUE(finish->fanfare);
    Frames(1);
    // Drops clips played so far, so the comparison below sees the fanfare alone.
    TakePlayed();
    EXPECT_EQ(Playing(*finish->confetti), 0);
    finish->OnPlayerEnter(*player);
    Frames(1);
    EXPECT_GE(Playing(*finish->confetti), 4);
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{finish->fanfare});
    // The first entry's clip was already taken, so a clip found after this call could come only
    // from the second entry.
    finish->OnPlayerEnter(*player);  // walking back and forth through it
    Frames(1);
    EXPECT_TRUE(TakePlayed().empty());
}

}  // namespace
