#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/audio/KeloAudioSettings.h"
#include "game/util/Singleton.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class Template;
}  // namespace engine

namespace KeloExtension::Audio {

class AudioItem;

// Throttle state of one clip for PlayDelaySFX.
struct SoundPlayer {
    float lastTimePlaySound = -1e9f;  // real time [s]
    float delayTime = 0.1f;           // [s]
};

// Plays every sound of the game through a pool of AudioItem players routed to the mixer's
// "Master", "BgMusic" and "Sfx" groups, keeps one music player, throttles repeated effects and
// applies the saved volumes (KeloAudioSettings) to the mixer's exposed dB parameters.
class AudioManager final : public Singleton<AudioManager> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip);
    void PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void Play3DSFX(const std::shared_ptr<engine::AudioClip>& clip, glm::vec3 position, float maxDistance,
                   engine::AudioRolloff mode);
    // Plays unless the same clip played less than its last requested delay ago (real time);
    // `delay` then governs the next request.
    void PlayDelaySFX(const std::shared_ptr<engine::AudioClip>& clip, float delay);
    void PlayButtonClickSFX();
    // Loops `clip` as the music; nothing when it is already the music, unless `override`.
    void ChangeBGMusic(const std::shared_ptr<engine::AudioClip>& clip, bool override = false);
    // Each does nothing while there is no music player.
    void PauseBGMusic();
    void UnPauseBGMusic();
    void ReplayBGMusic();
    // Writes ToDecibels(v) to the type's exposed parameter.
    void SetMixerVolume(AudioMixerGroupType type, float volume);
    std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(AudioMixerGroupType type) const;
    // A player routed to `type` playing `clip`; nullptr without a clip.
    AudioItem* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioMixerGroupType type, bool loop);
    // Back into the idle queue: unpaused at volume 1, under the manager, inactive.
    void Recycle(AudioItem& item);
    void ReapplyVolume(AudioMixerGroupType type) { SetMixerVolume(type, KeloAudioSettings::GetVolumn(type)); }

    std::shared_ptr<engine::AudioMixer> mainMixer;
    std::shared_ptr<engine::Template> audioItemTemplate;
    float defaultBGMusicVolume = 1;
    float defaultSfxVolume = 1;
    std::shared_ptr<engine::AudioClip> buttonClickAudio;
    int playingBGMusicID = 0;
    engine::Ref<AudioItem> bgAudioItem;
    std::deque<engine::Ref<AudioItem>> UnuseAudioItems;
    std::unordered_map<const engine::AudioClip*, SoundPlayer> soundPlayers;

protected:
    void SetUp() override;

private:
    AudioItem* GetAudioItem(AudioMixerGroupType type);
    int ClipId(const engine::AudioClip* clip);
    std::unordered_map<const engine::AudioClip*, int> clipIds_;
    std::vector<engine::Subscription> settings_;
};

// Recycles every player of the list, then empties it.
class AudioExtension {
public:
    template <class List>
    static void Recyle(List& items) {
        for (auto& item : items) {
            if (item) item->Recyle();
        }
        items.clear();
    }
};

}  // namespace KeloExtension::Audio
