#pragma once

#include "engine/core/Fields.h"
#include "game/util/Caller.h"

namespace KeloExtension {

// A Caller that re-arms itself timeDelay seconds after each successful Call(). The delay is
// counted from the physics-step clock when fixedTime is set, from the game clock otherwise;
// the firing test always reads the game clock.
class DelayCaller : public Caller {
public:
    explicit DelayCaller(float timeDelay = 0) : timeDelay(timeDelay) {}

    void SetDelayTime(float seconds) { timeDelay = seconds; }
    void SetTimeDelay(float seconds) { timeDelay = seconds; }
    // Authored as a record: {"timeDelay": s, "fixedTime": bool}.
    void Fields(engine::FieldVisitor& v) {
        v("timeDelay", timeDelay);
        v("fixedTime", fixedTime);
    }

    float timeDelay;         // [s]
    bool fixedTime = false;  // count the delay from the physics-step clock

protected:
    void ResetNextTime() override;
};

}  // namespace KeloExtension
