/*
 * Lays out child objects as a spiral stair and checks stored scenes against that layout. Sort and
 * IsSorted both take a step's pose from the same two helpers, so the check cannot disagree with
 * the tool about where a step belongs. The scene check only warns and moves nothing.
 */
#include "game/world/SpiralSortQv.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/world/AuthoringLog.h"
#include "game/world/WorldScenes.h"

namespace {

// Steps are stacked on the parent's axis, x and z at 0. With the defaults, child 3 sits at height
// 0.9 and is turned 60 degrees; child 0 stays at the origin.
glm::vec3 StepPosition(float stepHeight, size_t i) {
    return {0, stepHeight * static_cast<float>(i), 0};
}

glm::quat StepRotation(float stepAngle, size_t i) {
    return engine::Transform::EulerToQuat({0, stepAngle * static_cast<float>(i), 0});
}

}  // namespace

void SpiralSortQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("stepHeight", stepHeight);
    v("stepAngle", stepAngle);
}

void SpiralSortQv::Sort() {
    const auto& steps = GetTransform().Children();
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]->SetLocalRotation(StepRotation(stepAngle, i));
        steps[i]->SetLocalPosition(StepPosition(stepHeight, i));
    }
}

bool SpiralSortQv::IsSorted() const {
    const auto& steps = GetTransform().Children();
    for (size_t i = 0; i < steps.size(); ++i) {
        if (glm::length(steps[i]->LocalPosition() - StepPosition(stepHeight, i)) > 1e-3f) return false;
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // lets through a difference of about half a degree.
        if (std::abs(glm::dot(steps[i]->LocalRotation(), StepRotation(stepAngle, i))) < 0.99999f)
            return false;
    }
    return true;
}

void RunSpiralSortChecks() {
    ForEachWorldScene([](const std::string& scene) {
        for (SpiralSortQv* stair : engine::Runtime::Current().FindObjectsOfType<SpiralSortQv>()) {
            if (stair->IsSorted()) continue;
            engine::Log::Warning(engine::Str("spiral stairs: ", scene, ": '",
                                             ObjectPath(stair->GetGameObject()),
                                             "' has steps out of place (stepHeight ", stair->stepHeight,
                                             ", stepAngle ", stair->stepAngle, ")"));
        }
    });
}
