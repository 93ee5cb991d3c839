/*
 * Links a named animation event to a random sound effect. Start finds the relay and registers a
 * handler, which calls PlayRandom whenever the event fires and the component still exists.
 */
#include "game/player/graphic/AnimationSoundPlayerQv.h"

#include "engine/animation/AnimationEventRelay.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/ui/audio/AudioManager.h"

void AnimationSoundPlayerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("trigger", trigger);
    v("sounds", sounds);
    v("eventName", eventName);
}

void AnimationSoundPlayerQv::Start() {
    if (!trigger) trigger = GetComponentInParent<engine::AnimationEventRelay>(true);
    engine::AnimationEventRelay* relay = trigger.Get();
    // Without a relay or an event name nothing is registered, though PlayRandom can still be
    // called directly.
    if (!relay || eventName.empty()) return;
    // The relay may outlive this component (it sits on another object).
    engine::Ref<AnimationSoundPlayerQv> self(this);
    relay->Register(eventName, [self] {
        if (AnimationSoundPlayerQv* p = self.Get()) p->PlayRandom();
    });
}

void AnimationSoundPlayerQv::PlayRandom() {
    if (sounds.empty()) return;
    // The index is used unchecked, which relies on Range leaving out its upper bound. A null clip
    // stays silent.
    const int index = engine::Random::Global().Range(0, static_cast<int>(sounds.size()));
    auto* audio = KeloExtension::Audio::AudioManager::Ins();
    if (audio && sounds[index]) audio->PlaySFX(sounds[index]);
}
