#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioMixer;
class AudioMixerGroup;
struct AudioVoice;

// Linear: full volume up to minDistance, silent at maxDistance. Logarithmic: minDistance /
// distance (inverse distance; the reference distance is at least 1 m), silent beyond maxDistance.
enum class AudioRolloff { Logarithmic, Linear };

// Plays a clip ("AudioSource"). Playback runs on real time (it goes on at time scale 0) and stops
// when the component is disabled or its object deactivated. Field changes (volume, pitch, loop,
// spatial settings) reach the mixer once per frame, and at Play.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixer> mixer;  // with outputGroupName: the group to route to
    std::string outputGroupName;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;        // 0..1
    float pitch = 1;         // playback rate; 2 = an octave up and twice as fast
    float spatialBlend = 0;  // 0 = flat (2D), 1 = fully positioned (3D)
    float minDistance = 1;   // metres
    float maxDistance = 500;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;

    ~AudioSource() override;
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetClip(std::shared_ptr<AudioClip> c) { clip = std::move(c); }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);
    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return group_; }

    // Starts the clip from the beginning (ignored, with no error, without a clip).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    float Time() const;  // seconds into the clip
    void SetTime(float seconds);

    // Copies the fields and spatial gains into the voice (audio lock held).
    void SyncVoice(const AudioListener* listener);

private:
    void EnsureVoice();
    std::shared_ptr<AudioVoice> voice_;
    std::shared_ptr<AudioMixerGroup> group_;
};

}  // namespace engine

ENGINE_ENUM(engine::AudioRolloff, {"Logarithmic", 0}, {"Linear", 1});
