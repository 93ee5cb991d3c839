#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class AudioClip;
class MeshRenderer;
class Template;
}  // namespace engine

// A glass pane the player can stand on for a moment: landing or standing on it fades it out in
// timeFade, then it shatters (the player falls through) and comes back timeRegen seconds later,
// or when the player revives. Sits on the pane's object with its collider and renderer, so the
// break takes the pane and its collider away together; its materials are made its own at start.
class GlassQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& /*player*/) override { return false; }
    void OnPlayerStanding(PlayerQv& player);

    // Starts the fade (nothing while fading or broken).
    void Fade();
    // Gone: pane hidden, shards and sound, the restore scheduled.
    void Break();
    // Whole again: any fade or restore under way is dropped.
    void ResetRender();
    bool IsBroken() const { return isBroken; }

    engine::Ref<engine::MeshRenderer> _renderer;  // the MeshRenderer beside it when unset
    std::shared_ptr<engine::Template> brokenGlass;  // pooled shards
    float timeFade = 0.3f;                          // [s, game time]
    float timeRegen = 0.3f;                         // [s, real time]
    std::shared_ptr<engine::AudioClip> breakSound;
    std::string shaderColorName = "_Color";  // "_Color": the colour; "_EmissionColor": the glow
    bool isBroken = false;
    engine::Tween regenTween;

private:
    void SetAlpha(float alpha);
    float Alpha() const;
    engine::Tween fadeTween_;
    engine::Subscription revive_;
};
