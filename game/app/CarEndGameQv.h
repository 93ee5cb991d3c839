#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class Transform;
}
class CameraViewPointQv;

// The car that carries the player away at the end of the game. Walking into it hands the player
// over: control off, a 2 s glide onto the seat, then the player rides along and the camera
// frames the car, which then spins its wheels and starts bobbing.
class CarEndGameQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Starts listening to the view point's arrival.
    void Start() override;
    void OnDestroy() override;
    // Only the first entry counts; the car is a one-way trip.
    void OnPlayerEnter(PlayerQv& player) override;
    // The camera has arrived: wheels at (30, 0, 0) degrees per second, the bobbing plays.
    void OnCarViewed();

    engine::Ref<engine::Transform> Point;  // where the player sits and rides
    engine::Ref<CameraViewPointQv> viewCarPoint;
    std::vector<engine::Ref<engine::Behaviour>> WheelRotation;  // auto-rotating wheel effects
    engine::Ref<engine::Behaviour> yoYoAnimation;               // the car's back-and-forth

    static constexpr float MoveTime = 2;                 // [s, game time]
    static inline const glm::vec3 WheelSpeed{30, 0, 0};  // [degrees/s]

    // Connected by the decorative animation components' code; while empty the wheels and the
    // bobbing stay as they are.
    static inline std::function<void(engine::Behaviour& wheel, glm::vec3 degreesPerSecond)> SetWheelRotation;
    static inline std::function<void(engine::Behaviour& yoYo)> PlayYoYo;

private:
    engine::Subscription viewed_;
    engine::Tween move_;
    bool taken_ = false;
};
