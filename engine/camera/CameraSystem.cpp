/*
 * Keeps the enabled virtual cameras and the brains, and runs the brains from a LateUpdate stage
 * hook that lasts as long as the system. Cameras join and leave through OnCameraEnabled and
 * OnCameraDisabled; LiveCamera picks among them anew on each call, so nothing has to be refreshed
 * when a priority changes.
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
    // The hook captures `this`, so it must not outlive the system.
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
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && e.enabledAt > bestAt)) {
            best = c;
            bestAt = e.enabledAt;
        }
    }
    return best;
}

void CameraSystem::OnCameraEnabled(VirtualCamera& camera) {
    // Dropping the old entry first leaves one per camera, with a fresh stamp that wins ties: of
    // two at priority 10, stamp 5 beats stamp 3.
    OnCameraDisabled(camera);
    cameras_.push_back({Ref<VirtualCamera>(&camera), ++counter_});
}

void CameraSystem::OnCameraDisabled(VirtualCamera& camera) {
    std::erase_if(cameras_, [&](const Entry& e) { return e.camera.Raw() == &camera || !e.camera; });
}

void CameraSystem::AddBrain(CameraBrain& brain) {
    brains_.Remove(&brain);
    brains_.Add(&brain);
}

void CameraSystem::RemoveBrain(CameraBrain& brain) {
    brains_.Remove(&brain);
}

void CameraSystem::UpdateBrains() {
    brains_.ForEach([](CameraBrain& brain) { brain.UpdateBrain(); });
}

}  // namespace engine
