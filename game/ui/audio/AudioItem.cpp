/*
 * Wraps one AudioSource with one-shot, looped and faded playback. Source finds or adds the
 * component on first use, and the playback methods go through it. Two coroutines run beside the
 * sound: once_ waits out a one-shot and then calls finished, and ieSmooth moves the volume toward
 * a target. Starting either one stops its predecessor.
 */
#include "game/ui/audio/AudioItem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/audio/AudioManager.h"

namespace KeloExtension::Audio {

engine::AudioSource* AudioItem::Source() {
    if (!source_) {
        engine::AudioSource* s = GetComponent<engine::AudioSource>();
        source_ = s ? s : GetGameObject().AddComponent<engine::AudioSource>();
    }
    return source_.Get();
}

void AudioItem::StopSmooth() {
    if (ieSmooth) StopRoutine(ieSmooth);
}

void AudioItem::PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* s = Source();
    if (once_) StopRoutine(once_);
    s->volume = 1;
    s->loop = false;
    float length = clip ? clip->Length() : 0;
    s->SetClip(std::move(clip));
    s->SetTime(0);
    s->Play();
    // The wait runs 0.1 seconds past the clip's length: a 2 second clip reports after 2.1 seconds,
    // a null clip after 0.1.
    once_ = StartRoutine(OnceRoutine(length + 0.1f));
}

engine::Routine AudioItem::OnceRoutine(float wait) {
    co_await engine::WaitRealSeconds{wait};
    if (finished) {
        // Moved out and cleared before the call, so a new finished handler set by the callback is
        // not wiped.
        auto callback = std::move(finished);
        finished = nullptr;
        callback();
    }
}

void AudioItem::PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* s = Source();
    s->SetClip(std::move(clip));
    s->loop = true;
    s->volume = 1;
    s->Play();
}

void AudioItem::Play() {
    Source()->Play();
}

void AudioItem::StopSound() {
    Source()->Stop();
}

void AudioItem::PauseImmedietely() {
    // A running fade would go on changing the volume set below, so it ends first.
    StopSmooth();
    Source()->volume = 0;
    Source()->Pause();
}

void AudioItem::UnpauseImmedietely() {
    StopSmooth();
    Source()->volume = 1;
    Source()->UnPause();
}

void AudioItem::PauseSmoothy(float speed) {
    // The source pauses only once the fade has reached 0; a new fade started before then drops
    // this pause.
    SmoothVolumn(0, speed, [this] { Source()->Pause(); });
}

void AudioItem::UnpauseSmoothy(float speed) {
    // Resumed before the fade, so that the rise in volume is heard.
    Source()->UnPause();
    SmoothVolumn(1, speed);
}

void AudioItem::SmoothVolumn(float target, float speed, std::function<void()> finish) {
    StopSmooth();
    ieSmooth = StartRoutine(SmoothRoutine(target, speed, std::move(finish)));
}

engine::Routine AudioItem::SmoothRoutine(float target, float speed, std::function<void()> finish) {
    engine::AudioSource* s = Source();
    while (std::abs(s->volume - target) >= 0.01f) {
        co_await engine::NextFrame{};
        // Each frame closes a fraction of the remaining gap, so the steps shrink: from 1 to 0 with
        // k = 0.5 the volume goes 0.5, 0.25, 0.125 and on, until less than 0.01 remains and it
        // snaps to the target. The clamp keeps a long frame from overshooting.
        float k = std::clamp(speed * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
        s->volume += (target - s->volume) * k;
    }
    s->volume = target;
    if (finish) finish();
}

void AudioItem::Recyle() {
    if (AudioManager* m = AudioManager::Ins()) {
        m->Recycle(*this);
    } else {
        // With no manager to take it back, the item restores its volume, lifts the pause and
        // switches itself off.
        UnpauseImmedietely();
        GetGameObject().SetActive(false);
    }
}

void AudioItem::SetMixer(std::shared_ptr<engine::AudioMixerGroup> group) {
    Source()->SetOutputGroup(std::move(group));
}

void AudioItem::Set3DSound(engine::AudioRolloff mode, float minDistance, float maxDistance) {
    engine::AudioSource* s = Source();
    s->spatialBlend = 1;
    s->rolloff = mode;
    s->minDistance = minDistance;
    s->maxDistance = maxDistance;
}

void AudioItem::SetNormalSound() {
    Source()->spatialBlend = 0;
}

bool AudioItem::IsPlaying() {
    return Source()->IsPlaying();
}

}  // namespace KeloExtension::Audio
