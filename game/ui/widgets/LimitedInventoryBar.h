#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
class Text;
}  // namespace engine
namespace KeloExtension::GUI {
class Timer;
}
namespace KeloExtension::UI {
class GetPointBar;
}
class LimitedInventory;

// Shows a capped, refilling resource as "{quantity}/{max}"; below the cap also the countdown to
// the next unit, the plus icon and a get button (a rewarded ad for one more unit). Refills when
// shown, when the countdown ends, on every change of the resource and on return to the game.
class LimitedInventoryBar : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void CalculateHeart();
    // One more unit was given: the icons fly in and the bar shows it.
    void OnAddHeart();
    // The get button: a rewarded ad at "get_" + the resource's ID; its reward is one unit.
    void GetMore();

    std::shared_ptr<LimitedInventory> inventoryData;
    engine::Ref<engine::Selectable> getButton;
    engine::Ref<engine::RectTransform> spawnPos;  // where the flying icons start
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::GameObject> plusIcon;
    engine::Ref<KeloExtension::UI::GetPointBar> getPointBar;
    engine::Ref<KeloExtension::GUI::Timer> HeartTimer;

private:
    engine::Subscription change_, click_;
    bool calculating_ = false;
};
