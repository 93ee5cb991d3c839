#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace KeloExtension::Audio {

// One reusable audio player (an AudioSource on the same object). Waits and fades count real
// time, so sounds end and fade while the game is paused.
class AudioItem final : public engine::Behaviour {
public:
    // Plays once; `finished` (set with OnCompleted) runs once, 0.1 s after the clip's end.
    void PlaySoundOnce(std::shared_ptr<engine::AudioClip> clip);
    void PlaySoundLoop(std::shared_ptr<engine::AudioClip> clip);
    void Play();
    void StopSound();
    void PauseImmedietely();
    void UnpauseImmedietely();
    // Fades to 0 and then pauses / unpauses and fades to 1.
    void PauseSmoothy(float speed);
    void UnpauseSmoothy(float speed);
    // Each frame moves the volume by clamp(speed × real frame time, 0, 1) of the way to
    // `target`; ends, running `finish`, within 0.01 of it. Replaces a running fade.
    void SmoothVolumn(float target, float speed, std::function<void()> finish = nullptr);
    void OnCompleted(std::function<void()> callback) { finished = std::move(callback); }
    // Back to the audio manager's idle queue (inactive, under the manager).
    void Recyle();
    void SetMixer(std::shared_ptr<engine::AudioMixerGroup> group);
    void Set3DSound(engine::AudioRolloff mode, float minDistance, float maxDistance);
    void SetNormalSound();
    bool IsPlaying();

    engine::AudioSource* Source();

    std::function<void()> finished;
    engine::RoutineHandle ieSmooth;

private:
    engine::Routine OnceRoutine(float wait);
    engine::Routine SmoothRoutine(float target, float speed, std::function<void()> finish);
    void StopSmooth();
    engine::Ref<engine::AudioSource> source_;
    engine::RoutineHandle once_;
};

}  // namespace KeloExtension::Audio
