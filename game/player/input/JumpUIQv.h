#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The remaining-jumps badge on the jump button: "x{n}" jumps left, shown only while the player has double
// jump; after each jump a radial fill runs down over reloadTime (it never blocks a jump).
class JumpUIQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnChangeJumpCount(int jumpCount);
    void OnJump();

    engine::Ref<engine::Text> jumpText;
    // Shown and hidden with the count (the badge behind the text); the text's own object if unset.
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Image> reloadImage;
    float reloadTime = 0.4f;
    bool isReloading = false;

private:
    int MaxJumpCount() const;
    engine::Subscription countSub_, jumpSub_;
    engine::Tween reload_;
};
