/*
 * Keeps the lists of enabled virtual cameras and brains, picks the live camera, and updates the
 * brains from a late stage hook that lasts as long as the system. Cameras and brains enroll
 * themselves when enabled and leave when disabled.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

namespace engine {

CameraSystem::CameraSystem(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.AddStageHook(Stage::LateUpdate, 100, [this] { UpdateBrains(); });
}

CameraSystem::~CameraSystem() {
    runtime_.RemoveStageHook(hook_);
}

CameraSystem* CameraSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<CameraSystem>() : nullptr;
}

VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    uint64_t bestAt = 0;
    for (const Entry& e : cameras_) {
        VirtualCamera* c = e.camera.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Priority decides first, then the higher enabledAt: of two cameras at priority 10
        // numbered 1 and 3, the second wins, but either loses to priority 11.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && e.enabledAt > bestAt)) {
            best = c;
            bestAt = e.enabledAt;
        }
    }
    return best;
}

void CameraSystem::OnCameraEnabled(VirtualCamera& camera) {
    // Removing first prevents a duplicate entry, and the new number makes a re-enabled camera the
    // latest again.
    OnCameraDisabled(camera);
    cameras_.push_back({Ref<VirtualCamera>(&camera), ++counter_});
}

void CameraSystem::OnCameraDisabled(VirtualCamera& camera) {
    std::erase_if(cameras_, [&](const Entry& e) { return e.camera.Raw() == &camera || !e.camera; });
}

void CameraSystem::AddBrain(CameraBrain& brain) {
    RemoveBrain(brain);
    brains_.emplace_back(&brain);
}

void CameraSystem::RemoveBrain(CameraBrain& brain) {
    std::erase_if(brains_, [&](const Ref<CameraBrain>& b) { return b.Raw() == &brain || !b; });
}

void CameraSystem::UpdateBrains() {
    // Loops over a copy, so a brain enabled or disabled during an update cannot invalidate the
    // iteration.
    auto brains = brains_;
    for (auto& b : brains) {
        if (CameraBrain* brain = b.Get(); brain && brain->IsActiveAndEnabled()) brain->UpdateBrain();
    }
}

}  // namespace engine
