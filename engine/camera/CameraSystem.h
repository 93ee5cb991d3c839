#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

namespace engine {

class CameraBrain;
class Runtime;
class VirtualCamera;

// A sphere cast: true when a sphere of `radius` moved from `origin` along the unit `dir` hits
// something within `maxDist`; `hitDist` is then how far its centre travelled. Wired to the
// physics module by the game (tests inject their own).
using SphereCastFn =
    std::function<bool(glm::vec3 origin, glm::vec3 dir, float radius, float maxDist, float& hitDist)>;

// The runtime's virtual cameras and brains (a service of the camera module). Brains update at
// frame stage 8, order 100, after the components' LateUpdate.
class CameraSystem {
public:
    explicit CameraSystem(Runtime& runtime);
    ~CameraSystem();
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;

    static CameraSystem* Current();

    // Collision extensions cast through this; without one they do nothing.
    void SetSphereCast(SphereCastFn fn) { sphereCast_ = std::move(fn); }
    const SphereCastFn& SphereCast() const { return sphereCast_; }

    // The live camera: highest priority among the enabled ones; on a tie, the one enabled last.
    VirtualCamera* LiveCamera() const;

    void OnCameraEnabled(VirtualCamera& camera);
    void OnCameraDisabled(VirtualCamera& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);
    void UpdateBrains();

private:
    struct Entry {
        Ref<VirtualCamera> camera;
        uint64_t enabledAt;
    };
    Runtime& runtime_;
    std::vector<Entry> cameras_;
    Registry<CameraBrain> brains_;
    SphereCastFn sphereCast_;
    uint64_t counter_ = 0;
    int hook_ = 0;
};

}  // namespace engine
