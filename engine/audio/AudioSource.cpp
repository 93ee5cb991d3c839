/*
 * Controls playback of one clip through a voice shared with the audio system. The voice is created
 * on the first Play or SetTime and holds what the mixing thread reads, so this code changes it
 * only under the system's lock. Public fields are plain values that SyncVoice copies over, at Play
 * and on each frame's source update. Without an audio system, the playback calls do nothing and
 * the queries return false or 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Covers a source destroyed without OnDestroy having released its voice; otherwise the system's
// list would keep the voice alive.
AudioSource::~AudioSource() {
    if (voice_) {
        if (AudioSystem* system = AudioSystem::Current()) system->ReleaseVoice(voice_);
    }
}

void AudioSource::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("clip", clip);
    v("mixer", mixer);
    v("outputGroup", outputGroupName);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("volume", volume);
    v("pitch", pitch);
    v("spatialBlend", spatialBlend);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("rolloff", rolloff);
}

void AudioSource::Awake() {
    // A group already set through SetOutputGroup takes precedence over the authored name. If
    // several groups match, the first in the mixer's order is used.
    if (mixer && !outputGroupName.empty() && !group_) {
        auto groups = mixer->FindMatchingGroups(outputGroupName);
        if (!groups.empty()) group_ = groups.front();
    }
    if (AudioSystem* system = AudioSystem::Current()) system->AddSource(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stop also rewinds, so enabling the source again does not resume the sound; it starts over
    // only with playOnAwake.
    Stop();
}

void AudioSource::OnDestroy() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return;
    system->RemoveSource(*this);
    if (voice_) system->ReleaseVoice(voice_);
    voice_.reset();
}

void AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    AudioSystem* system = AudioSystem::Current();
    if (voice_ && system) {
        std::lock_guard<std::mutex> lock(system->Lock());
        // Applied at once rather than at the next frame's sync, so a sounding voice is rerouted
        // immediately.
        voice_->group = group_;
    }
}

// Call this before taking the system's lock: NewVoice locks the same non-recursive mutex and would
// deadlock.
void AudioSource::EnsureVoice() {
    if (voice_) return;
    if (AudioSystem* system = AudioSystem::Current()) voice_ = system->NewVoice();
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !clip) return;
    // The device is opened before the lock is taken, since a device may call Render, which needs
    // that lock.
    system->EnsureDevice();
    EnsureVoice();
    std::lock_guard<std::mutex> lock(system->Lock());
    voice_->clip = clip;
    // Playing again while already playing restarts the same voice; one source never overlaps
    // itself.
    voice_->position = 0;
    voice_->paused = false;
    voice_->playing = true;
    AudioListener* listener = system->Listener();
    // Gains are computed before the lock is released, so the first mixed block doesn't use stale
    // volume or pan from an earlier play.
    SyncVoice(listener && listener->IsActiveAndEnabled() ? listener : nullptr);
}

void AudioSource::Stop() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !voice_) return;
    std::lock_guard<std::mutex> lock(system->Lock());
    voice_->playing = false;
    voice_->paused = false;
    voice_->position = 0;
}

void AudioSource::Pause() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !voice_) return;
    std::lock_guard<std::mutex> lock(system->Lock());
    // Pausing a stopped voice is ignored, so a later Play or IsPaused isn't affected by it.
    if (voice_->playing) voice_->paused = true;
}

void AudioSource::UnPause() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !voice_) return;
    std::lock_guard<std::mutex> lock(system->Lock());
    voice_->paused = false;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !voice_) return false;
    std::lock_guard<std::mutex> lock(system->Lock());
    return voice_->playing && !voice_->paused;
}

bool AudioSource::IsPaused() const {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !voice_) return false;
    std::lock_guard<std::mutex> lock(system->Lock());
    return voice_->playing && voice_->paused;
}

float AudioSource::Time() const {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !voice_ || !voice_->clip) return 0;
    std::lock_guard<std::mutex> lock(system->Lock());
    // Uses the voice's clip, not the `clip` field, which may have been replaced since Play.
    // Position counts clip frames: 22050 at 44100 Hz is 0.5 s.
    return static_cast<float>(voice_->position / voice_->clip->sampleRate);
}

void AudioSource::SetTime(float seconds) {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !clip) return;
    EnsureVoice();
    std::lock_guard<std::mutex> lock(system->Lock());
    voice_->clip = clip;
    // Moves the position without starting playback. Call it after Play, which resets the position
    // to 0. Times outside the clip are clamped to its start or end.
    voice_->position =
        std::clamp(static_cast<double>(seconds) * clip->sampleRate, 0.0, static_cast<double>(clip->Frames()));
}

// The caller holds the system's lock. The clip is not copied here, so changing it takes effect at
// the next Play or SetTime.
void AudioSource::SyncVoice(const AudioListener* listener) {
    if (!voice_) return;
    AudioVoice& v = *voice_;
    v.loop = loop;
    v.pitch = pitch;
    v.group = group_;
    float base = std::clamp(volume, 0.0f, 1.0f);
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float l = base, r = base;
    // With no active listener a positioned source plays flat at its base volume.
    if (blend > 0 && listener) {
        glm::vec3 offset = GetTransform().Position() - listener->GetTransform().Position();
        float d = glm::length(offset);
        float att;
        if (d >= maxDistance) {
            att = 0;
        } else if (rolloff == AudioRolloff::Linear) {
            // The minimum span avoids dividing by zero when both distances are equal. With a range
            // of 1 to 5, a distance of 3 gives 1 - 2/4 = 0.5.
            float span = std::max(1e-3f, maxDistance - minDistance);
            att = std::clamp(1.0f - (d - minDistance) / span, 0.0f, 1.0f);
        } else {
            // With minDistance 1, a source 4 m away gets 0.25. The curve doesn't reach zero by
            // itself; the maxDistance test above cuts it off.
            float ref = std::max(1.0f, minDistance);
            att = d <= ref ? 1.0f : ref / d;
        }
        // A source at the listener's position has no direction, so it is centred instead of
        // dividing by a near-zero distance.
        float pan = d > 1e-4f
                        ? std::clamp(glm::dot(offset / d, listener->GetTransform().Right()), -1.0f, 1.0f)
                        : 0.0f;
        // Constant-power pan: -1..1 maps to an angle of 0..90 degrees. The factor of root two
        // makes the centre 1 on both sides, while hard right gives 0 and about 1.41.
        float theta = (pan + 1) * 0.785398163f;
        float pl = std::cos(theta) * 1.41421356f, pr = std::sin(theta) * 1.41421356f;
        // Blends flat and positioned gain: centred, with blend 0.5 and attenuation 0.5, the factor
        // is 0.5 + 0.25 = 0.75.
        l = base * ((1 - blend) + blend * att * pl);
        r = base * ((1 - blend) + blend * att * pr);
    }
    v.gainL = l;
    v.gainR = r;
}

}  // namespace engine
