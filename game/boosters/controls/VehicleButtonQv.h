#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
}
class VehicleDataZ;

// A play-screen button: a rewarded ad ("get_jetpack_button"), and with its reward the player
// rides `wingData` for the vehicle's time.
class VehicleButtonQv : public engine::Behaviour {
public:
    static constexpr const char* Placement = "get_jetpack_button";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnClick();
    // The ad's reward: the vehicle goes on the player.
    void Reward();

    std::shared_ptr<VehicleDataZ> wingData;
    engine::Ref<engine::Selectable> button;

private:
    engine::Subscription click_;
    bool waitingAd_ = false;
};
