#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"
#include "game/util/RecyclableObject.h"
#include "game/util/TransformConfigs.h"

namespace engine {
class Transform;
}
class BossQv;
class CharacterAnimatorQv;
class ItemAttachmentQv;
class ItemDataZ;
class MovingCTransformQv;

// Where a carried item is worn.
enum class ItemSlot { Hand = 0, Shoudler = 1 };
ENGINE_ENUM(ItemSlot, {"Hand", 0}, {"Shoudler", 1});

// A visible copy of a carried item (pooled). The real inventory is its record's saved quantity;
// this object only shows one of them lying in the world, in the hand or on the back. Whoever
// spawns a copy from a record sets Data to that record.
class ItemQv : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Parented under the hand anchor in holdConfig's pose; an animal switches to its carried
    // state.
    void BeHold(engine::Transform* anchorParent);
    // Lying loose under `anchor` in freeConfig's pose.
    void Free(engine::Transform* anchor);
    // Lying loose at `position` (world), under the gameplay manager's object: position +
    // freeConfig.Position, world angles freeConfig.Angle, local scale freeConfig.Scale.
    void Free(const glm::vec3& position);
    // Local pose from `configs` at once.
    void SetConfig(const TransformConfigs& configs);
    // Every attachment acts on the boss.
    void Attack(BossQv& boss);
    // Stops any hop or move of the mover and puts the visual back to full size: a copy coming
    // back from the pool, or taken while it was still flying, starts from rest.
    void OnSpawn() override;

    engine::Ref<CharacterAnimatorQv> animalAnim;  // an animal item's animator; may be empty
    ::CarryType CarryType = ::CarryType::Normal;  // the pose it asks for in the hand
    ItemSlot Slot = ItemSlot::Hand;
    std::shared_ptr<ItemDataZ> Data;
    engine::Ref<MovingCTransformQv> Mover;
    bool Replace = false;  // taking it replaces the hand item instead of going to the back
    TransformConfigs freeConfig, holdConfig, backPackConfig;
    std::vector<engine::Ref<ItemAttachmentQv>> attachments;
};
