#pragma once

#include "engine/core/Fields.h"
#include "game/util/Caller.h"

namespace KeloExtension {

// A Caller that re-arms itself after a uniformly random delay in [timeDelayMin, timeDelayMax]
// (from the runtime's generator); fixedTime as for DelayCaller.
class RandomDelayCaller : public Caller {
public:
    RandomDelayCaller(float timeDelayMin = 0, float timeDelayMax = 0)
        : timeDelayMin(timeDelayMin), timeDelayMax(timeDelayMax) {}

    void SetTime(float min, float max) {
        timeDelayMin = min;
        timeDelayMax = max;
    }
    // Authored as a record: {"timeDelayMin": s, "timeDelayMax": s, "fixedTime": bool}.
    void Fields(engine::FieldVisitor& v) {
        v("timeDelayMin", timeDelayMin);
        v("timeDelayMax", timeDelayMax);
        v("fixedTime", fixedTime);
    }

    float timeDelayMin;  // [s]
    float timeDelayMax;  // [s]
    bool fixedTime = false;

protected:
    void ResetNextTime() override;
};

}  // namespace KeloExtension
