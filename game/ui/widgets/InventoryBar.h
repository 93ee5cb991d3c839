#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine
namespace KeloExtension::UI {
class GetPointBar;
}
class InventoryData;

// Shows a resource's saved quantity ("{0}") and follows every change of it.
class InventoryBar : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateQuantities();
    // Flies 5 icons from `position` [screen px] into the bar; when the last has arrived: the get
    // sound, `complete`, then the quantity is shown again. Adding the quantity is the caller's.
    void Get(glm::vec2 position, int quantities, std::function<void()> complete);

    std::shared_ptr<InventoryData> data;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<KeloExtension::UI::GetPointBar> getPointBar;
    std::shared_ptr<engine::AudioClip> getSound;

private:
    engine::Subscription change_;
};
