#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace KeloExtension::Animation {
class SpringAnimation;
}
class ItemDataZ;

// A world-space picture of an item with a check mark, over an item obstacle: one per needed
// item, ticked when it has been handed over.
class ItemIconQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Stores the record and shows its picture.
    void SetData(const std::shared_ptr<ItemDataZ>& data);
    void ToggleCheck(bool value);
    void CheckAnimation();
    // The bounce, then the check mark shown.
    void Check();

    engine::Ref<engine::SpriteRenderer> avatarRender;
    engine::Ref<engine::GameObject> check;
    engine::Ref<KeloExtension::Animation::SpringAnimation> checkSpring;
    std::shared_ptr<ItemDataZ> Data;
};
