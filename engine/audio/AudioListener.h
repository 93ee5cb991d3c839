#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, normally on the camera ("AudioListener"). Positioned sources are heard
// from its position and panned by its right-hand axis. The most recently enabled one is used.
class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
