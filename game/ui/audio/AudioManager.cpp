/*
 * A play request takes an AudioItem from the idle queue or creates one, activates it and starts
 * the clip; the effect methods also register a completion callback through which the item returns
 * to the queue. Music goes another way: a single looping item stays in bgAudioItem and gets the
 * next clip when the music changes. Settings events carry just the mixer type, so ReapplyVolume
 * reads the effective volume again before it is written to the mixer in decibels.
 */
#include "game/ui/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/ui/audio/AudioItem.h"

namespace KeloExtension::Audio {

void AudioManager::Fields(engine::FieldVisitor& v) {
    Singleton<AudioManager>::Fields(v);
    v("mainMixer", mainMixer);
    v("audioItemTemplate", audioItemTemplate);
    v("defaultBGMusicVolume", defaultBGMusicVolume);
    v("defaultSfxVolume", defaultSfxVolume);
    v("buttonClickAudio", buttonClickAudio);
}

void AudioManager::SetUp() {
    // Both events lead to the same reapply because GetVolumn combines the switch with the saved
    // volume: switching a type off yields 0, and switching it on brings the saved value back.
    settings_.push_back(
        KeloAudioSettings::OnChangeAudioState.Subscribe([this](AudioMixerGroupType t) { ReapplyVolume(t); }));
    settings_.push_back(KeloAudioSettings::OnChangeAudioVolumn.Subscribe(
        [this](AudioMixerGroupType t) { ReapplyVolume(t); }));
}

void AudioManager::Start() {
    // The defaults have to be in place before the loop below, because GetVolumn falls back to them
    // for a type that has no saved volume.
    KeloAudioSettings::SetDefault(AudioMixerGroupType::BgMusic, defaultBGMusicVolume);
    KeloAudioSettings::SetDefault(AudioMixerGroupType::SFX, defaultSfxVolume);
    for (auto t : {AudioMixerGroupType::Master, AudioMixerGroupType::BgMusic, AudioMixerGroupType::SFX}) {
        ReapplyVolume(t);
    }
}

int AudioManager::ClipId(const engine::AudioClip* clip) {
    // Numbers start at 1, so the initial playingBGMusicID of 0 matches no clip. The first clip
    // gets 0 + 1 = 1, the second 2; emplace leaves an existing entry alone, so a known clip keeps
    // its number.
    auto [it, added] = clipIds_.emplace(clip, static_cast<int>(clipIds_.size()) + 1);
    return it->second;
}

std::shared_ptr<engine::AudioMixerGroup> AudioManager::GetMixerGroup(AudioMixerGroupType type) const {
    if (!mainMixer) return nullptr;
    auto groups = mainMixer->FindMatchingGroups(GroupName(type));
    return groups.empty() ? nullptr : groups.front();
}

void AudioManager::SetMixerVolume(AudioMixerGroupType type, float volume) {
    if (mainMixer) mainMixer->SetFloat(VolumeParameter(type), ToDecibels(volume));
}

AudioItem* AudioManager::GetAudioItem(AudioMixerGroupType type) {
    AudioItem* item = nullptr;
    // An entry whose player no longer exists yields null and is dropped, and the search goes on
    // until a live player is found or the queue is empty.
    while (!item && !UnuseAudioItems.empty()) {
        item = UnuseAudioItems.front().Get();
        UnuseAudioItems.pop_front();
    }
    if (!item) {
        engine::GameObject* go =
            audioItemTemplate ? engine::Resources::Instantiate(audioItemTemplate, &GetTransform()) : nullptr;
        if (!go) go = &engine::GameObject::Create("AudioItem", &GetTransform());
        item = go->GetComponent<AudioItem>();
        // The template may lack an AudioItem, and the bare fallback object starts without one.
        if (!item) item = go->AddComponent<AudioItem>();
    }
    // Set on each handout, since a reused player may still be routed to the group of its previous
    // sound.
    item->SetMixer(GetMixerGroup(type));
    return item;
}

AudioItem* AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, AudioMixerGroupType type,
                                   bool loop) {
    if (!clip) return nullptr;
    AudioItem* item = GetAudioItem(type);
    item->GetGameObject().SetActive(true);
    if (loop) {
        item->PlaySoundLoop(clip);
    } else {
        item->PlaySoundOnce(clip);
    }
    return item;
}

void AudioManager::Recycle(AudioItem& item) {
    // A player that is already idle is left alone; queued twice, it would be handed out to two
    // sounds at once.
    for (auto& idle : UnuseAudioItems) {
        if (idle.Get() == &item) return;
    }
    item.UnpauseImmedietely();
    item.GetTransform().SetParent(&GetTransform());
    item.GetGameObject().SetActive(false);
    UnuseAudioItems.emplace_back(&item);
}

void AudioManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioItem* item = PlaySound(clip, AudioMixerGroupType::SFX, false);
    if (!item) return;
    engine::Ref<AudioItem> ref(item);
    item->OnCompleted([ref] {
        if (AudioItem* i = ref.Get()) i->Recyle();
    });
}

void AudioManager::PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    for (const auto& clip : clips) PlaySFX(clip);
}

void AudioManager::Play3DSFX(const std::shared_ptr<engine::AudioClip>& clip, glm::vec3 position,
                             float maxDistance, engine::AudioRolloff mode) {
    if (!clip) return;
    AudioItem* item = GetAudioItem(AudioMixerGroupType::SFX);
    item->GetTransform().SetPosition(position);
    item->Set3DSound(mode, 0, maxDistance);
    item->GetGameObject().SetActive(true);
    item->PlaySoundOnce(clip);
    engine::Ref<AudioItem> ref(item);
    item->OnCompleted([ref] {
        if (AudioItem* i = ref.Get()) {
            // The 3D setup is undone before the player goes back, because the same queue also
            // serves flat effects and music.
            i->SetNormalSound();
            i->Recyle();
        }
    });
}

void AudioManager::PlayDelaySFX(const std::shared_ptr<engine::AudioClip>& clip, float delay) {
    if (!clip) return;
    SoundPlayer& player = soundPlayers[clip.get()];
    float now = engine::Time::RealTime();
    // For example, a clip played at 10.0 with delay 0.5 is refused at 10.3, as 10.3 is not past
    // 10.5. If that refused request passed 0.1, the limit becomes 10.1 and a request at 10.4
    // plays. The initial time of -1e9 lets the first request through.
    if (now > player.lastTimePlaySound + player.delayTime) {
        PlaySFX(clip);
        player.lastTimePlaySound = now;
    }
    player.delayTime = delay;
}

void AudioManager::PlayButtonClickSFX() {
    PlaySFX(buttonClickAudio);
}

void AudioManager::ChangeBGMusic(const std::shared_ptr<engine::AudioClip>& clip, bool override) {
    if (!clip) return;
    int id = ClipId(clip.get());
    // The player is checked as well as the number, so the same clip starts again if its player has
    // gone.
    if (id == playingBGMusicID && bgAudioItem && !override) return;
    playingBGMusicID = id;
    if (AudioItem* music = bgAudioItem.Get()) {
        music->GetGameObject().SetActive(true);
        music->PlaySoundLoop(clip);
    } else {
        bgAudioItem = PlaySound(clip, AudioMixerGroupType::BgMusic, true);
    }
}

void AudioManager::PauseBGMusic() {
    if (AudioItem* music = bgAudioItem.Get()) music->PauseImmedietely();
}

void AudioManager::UnPauseBGMusic() {
    if (AudioItem* music = bgAudioItem.Get()) music->UnpauseImmedietely();
}

void AudioManager::ReplayBGMusic() {
    if (AudioItem* music = bgAudioItem.Get()) {
        music->UnpauseImmedietely();
        music->Play();
    }
}

}  // namespace KeloExtension::Audio
