/*
 * Runs the audio manager on silent generated clips and checks the mixer levels in decibels, the
 * saved preferences, and how players are created, reused and kept. Volume and on/off state are set
 * through KeloAudioSettings and reach the mixer of the manager built in SetUp, where the tests
 * read them back. Effect players are children of the manager and return to its queue of idle items
 * when their clip is over, while music keeps one player of its own. Timing is stepped with
 * Seconds, so clip lengths and waits have to be read together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/audio/AudioItem.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/AudioSettingSlider.h"
#include "game/ui/audio/BaseSettingToggle.h"
#include "game/ui/audio/ToggleButton.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace KeloExtension::Audio;

namespace {

// At 1000 samples per second the sample count sets the length: 2 seconds need 2000 zeros. The
// tests therefore need no sound files and can choose any duration.
std::shared_ptr<engine::AudioClip> SilentClip(float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.0f);
    return clip;
}

class AudioManagerTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& go = engine::GameObject::Create("Audio");
        manager = go.AddComponent<AudioManager>();
        manager->mainMixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
        ASSERT_TRUE(manager->mainMixer);
        manager->defaultBGMusicVolume = 0.8f;
        // The mixer and the default volume must be in place before this first frame, after which
        // the 0.8 is found applied to the music group.
        Frames(1);
    }
    void TearDown() override {
        // These defaults are static and outlive the manager, so they go back to 1 before the next
        // test.
        for (auto t : {AudioMixerGroupType::Master, AudioMixerGroupType::BgMusic, AudioMixerGroupType::SFX}) {
            KeloAudioSettings::SetDefault(t, 1);
        }
        UiTest::TearDown();
    }
    // An unknown parameter name fails the test here, and the caller gets 0.
    float Db(const char* param) {
        float db = 0;
        EXPECT_TRUE(manager->mainMixer->GetFloat(param, db));
        return db;
    }
    // Players that exist, idle or not.
    size_t Players() const { return manager->GetTransform().ChildCount(); }
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, VolumesReachTheMixerInDecibels) {
    // The 1e-6 keeps the logarithm finite at volume 0, where 20 * log10(1e-6) gives the floor of
    // -120 dB. A volume of 0.5 comes to about -6 dB and 0.1 to about -20 dB.
    EXPECT_NEAR(Db("BgMusicVolume"), 20 * std::log10(0.8f + 1e-6f), 1e-3);  // the default applied at start
    struct Case {
        AudioMixerGroupType type;
        const char* param;
        float volume;
    };
    for (Case c : {Case{AudioMixerGroupType::Master, "MasterVolume", 1.0f},
                   Case{AudioMixerGroupType::SFX, "SfxVolume", 0.5f},
                   Case{AudioMixerGroupType::BgMusic, "BgMusicVolume", 0.1f},
                   Case{AudioMixerGroupType::SFX, "SfxVolume", 0.0f}}) {
        SCOPED_TRACE(c.param + std::to_string(c.volume));
        KeloAudioSettings::SetVolumn(c.type, c.volume);
        EXPECT_NEAR(Db(c.param), 20 * std::log10(c.volume + 1e-6f), 1e-3);
    }
    EXPECT_NEAR(ToDecibels(0), -120, 1e-3);
    EXPECT_NEAR(ToDecibels(1), 0, 1e-4);
}

TEST_F(AudioManagerTest, OffSilencesTheGroupAndKeepsTheStoredVolume) {
    KeloAudioSettings::SetVolumn(AudioMixerGroupType::Master, 0.7f);
    KeloAudioSettings::SetOn(AudioMixerGroupType::Master, false);
    // While the group is off, both the mixer and GetVolumn report silence, but the preference
    // still holds 0.7. That is what lets Toggle bring the old level back without being told it.
    EXPECT_NEAR(Db("MasterVolume"), -120, 1e-3);
    EXPECT_EQ(KeloAudioSettings::GetVolumn(AudioMixerGroupType::Master), 0);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("audio_volumn_Master"), 0.7f);
    EXPECT_EQ(engine::Prefs::GetInt("is_audio_on_Master", -1), 0);

    KeloAudioSettings::Toggle(AudioMixerGroupType::Master);
    EXPECT_TRUE(KeloAudioSettings::IsOn(AudioMixerGroupType::Master));
    EXPECT_NEAR(Db("MasterVolume"), 20 * std::log10(0.7f + 1e-6f), 1e-3);
}

TEST_F(AudioManagerTest, ShowingTheVolumeSliderNeverWritesTheSavedVolume) {
    KeloAudioSettings::SetVolumn(AudioMixerGroupType::SFX, 0.6f);
    KeloAudioSettings::SetOn(AudioMixerGroupType::SFX, false);
    auto& go = engine::GameObject::Create("Slider");
    // The object stays inactive while it is built, so that mixerType is set before the control is
    // first shown.
    go.SetActive(false);
    go.AddComponent<engine::RectTransform>();
    auto* slider = go.AddComponent<engine::Slider>();
    // A starting value of 1 matches neither 0 nor 0.6, so the checks below can only pass if the
    // control really updates the slider.
    slider->SetValueWithoutNotify(1);
    auto* control = go.AddComponent<AudioSettingSlider>();
    control->mixerType = AudioMixerGroupType::SFX;

    go.SetActive(true);  // shown while effects are off: shows 0
    Frames(1);
    EXPECT_EQ(slider->Value(), 0);
    // Showing 0 must not count as a move by the player; otherwise opening the screen with effects
    // off would overwrite the saved 0.6.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("audio_volumn_SFX"), 0.6f);

    KeloAudioSettings::SetOn(AudioMixerGroupType::SFX, true);
    // The control is hidden and shown again because it picks up the current volume when it is
    // shown.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    slider->SetValue(0.25f);  // the player's move is saved
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("audio_volumn_SFX"), 0.25f);
}

TEST_F(AudioManagerTest, OneShotPlayersReturnToTheQueueAfterTheirClip) {
    auto clip = SilentClip(2);
    manager->PlaySFX(clip);
    ASSERT_EQ(Players(), 1u);
    AudioItem* item = manager->GetTransform().GetChild(0)->GetGameObject().GetComponent<AudioItem>();
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager->UnuseAudioItems.empty());
    engine::Time::SetTimeScale(0);  // real time: ends while paused
    // At 2.05 s the 2 second clip is over, yet its player is still active; at 2.15 s it must be
    // gone. The release therefore comes shortly after the clip's end, not exactly on it.
    Seconds(2.05);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    ASSERT_EQ(manager->UnuseAudioItems.size(), 1u);
    // The queue must hold the same item that played, and the next effect takes it out again, so
    // the number of players stays at 1.
    EXPECT_EQ(manager->UnuseAudioItems.front().Get(), item);

    manager->PlaySFX(clip);  // reused, not a new one
    EXPECT_EQ(Players(), 1u);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
}

TEST_F(AudioManagerTest, DelayedEffectsAreThrottledByTheLastRequestedDelay) {
    auto clip = SilentClip(1);
    Seconds(1);
    manager->PlayDelaySFX(clip, 0.5f);
    // 0.2 s is inside the 0.5 s window of the first request, so the next call is dropped without
    // creating a player.
    Seconds(0.2);
    manager->PlayDelaySFX(clip, 0.5f);
    EXPECT_EQ(Players(), 1u);  // the second was throttled
    Seconds(0.35);             // 0.55 s after the first
    // A dropped call does not restart the window: this one comes 0.35 s after the dropped request
    // but 0.55 s after the accepted one, and it plays. The first clip lasts 1 s and is still
    // running, so a second player is needed.
    manager->PlayDelaySFX(clip, 0.5f);
    EXPECT_EQ(Players(), 2u);
}

TEST_F(AudioManagerTest, MusicChangesOnlyForANewClipOrAnOverride) {
    manager->PauseBGMusic();  // nothing to pause yet: no player appears
    manager->ReplayBGMusic();
    manager->UnPauseBGMusic();
    EXPECT_EQ(Players(), 0u);

    auto music = SilentClip(10);
    manager->ChangeBGMusic(music);
    AudioItem* player = manager->bgAudioItem.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->Source()->loop);
    EXPECT_EQ(player->Source()->OutputGroup(), manager->GetMixerGroup(AudioMixerGroupType::BgMusic));
    Seconds(1);
    float before = player->Source()->Time();
    // The position must have moved clearly away from the start, or the next two checks could not
    // tell "left alone" from "restarted".
    EXPECT_GT(before, 0.5f);
    manager->ChangeBGMusic(music);
    EXPECT_FLOAT_EQ(player->Source()->Time(), before);
    // The second argument forces a restart even though the clip is the same.
    manager->ChangeBGMusic(music, true);
    EXPECT_LT(player->Source()->Time(), 0.1f);
    manager->ChangeBGMusic(SilentClip(3));
    EXPECT_EQ(manager->bgAudioItem.Get(), player);  // one music player for the run

    manager->PauseBGMusic();
    EXPECT_FALSE(player->IsPlaying());
    manager->UnPauseBGMusic();
    EXPECT_TRUE(player->IsPlaying());
}

}  // namespace
