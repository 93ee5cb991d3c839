#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/util/TransformConfigs.h"
#include "game/world/TogglerQv.h"

namespace engine {
class Transform;
}

// The toggler that moves a part between two local poses: a bridge sliding out, a lid swinging
// up, a door rising. Every switch first kills the part's running tweens, so a switch during a
// move starts from wherever the part stands. Open reports done when the position move ends.
//
// With setSpeedBase the position move reads timeOpen as a speed [units/s] while rotation and
// scale still take timeOpen seconds. A speed of 0 or less cannot move anything: it is reported
// as an authoring error, and the part then stays where it is (Open still reports done, so a
// switch waiting for it does not hang).
class TransformTogglerQv : public TogglerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void SetState(bool isOpen) override;
    void Open(Finish finish) override;
    void Close(Finish finish) override;
    // Puts `main` in the pose at once.
    void SetConfig(const TransformConfigs& config);
    // "toggle_" + the instance id: the id of every tween of this toggler.
    std::string toggleID() const;

    engine::Ref<engine::Transform> main;
    float timeOpen = 0;  // [s]; with setSpeedBase, the position move's speed [units/s]
    bool setSpeedBase = false;
    engine::Ease ease = engine::Ease::Linear;
    TransformConfigs closeConfig;
    TransformConfigs openConfig;

private:
    void MoveTo(const TransformConfigs& config, Finish finish);
    bool CannotMove() const { return setSpeedBase && !(timeOpen > 0); }
};
