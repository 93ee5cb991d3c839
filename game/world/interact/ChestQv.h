#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/interact/InteractableObjectQv.h"

namespace engine {
class GameObject;
}
class ChestItemQv;
class TogglerQv;

// A chest: acting on it swings its parts open (lid, doors) and, once every part reports open,
// wakes what it holds. A chest restored open shows its parts open and can be acted on again to
// wake its contents (which takes no second item).
class ChestQv : public InteractableObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void BeInteract(PlayerQv& player) override;
    void Init(bool startState) override;

    std::vector<engine::Ref<TogglerQv>> toggles;
    std::vector<engine::Ref<ChestItemQv>> insideItems;
    engine::Ref<engine::GameObject> offEffect;  // hidden once opened; may be empty

private:
    void WakeContents();
    std::shared_ptr<int> opening_;  // parts reported open in the running opening
};
