/*
 * Claims the audio system's single listener slot on enable, and on disable clears it only if still
 * the holder, so a listener enabled later keeps its place.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListener(this);
}

void AudioListener::OnDisable() {
    AudioSystem* system = AudioSystem::Current();
    if (system && system->Listener() == this) system->SetListener(nullptr);
}

}  // namespace engine
