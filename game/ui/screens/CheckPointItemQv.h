#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/views/ItemView.h"

namespace engine {
class GameObject;
class Selectable;
class Text;
}  // namespace engine
class RoomDataZ;

// One row of the room map: the room's name, whether it is reached, and a button that teleports
// there (reached or not).
class CheckPointItemQv : public KeloExtension::GUI::ItemView<std::shared_ptr<RoomDataZ>> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void SetData(const std::shared_ptr<RoomDataZ>& data, int index) override;
    void ResetView() override;

    // Closes the map, then the gameplay manager's Go with this row's room.
    void Teleport();

    engine::Ref<engine::Selectable> teleportButton;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> stateText;                      // optional: "Reached" or "Not reached yet"
    engine::Ref<engine::GameObject> reachedMark, lockedMark;  // decoration; either may be unset

private:
    engine::Subscription teleportClick_;
};
