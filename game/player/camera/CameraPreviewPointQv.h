#pragma once

#include "engine/core/Behaviour.h"

// Aims the camera at itself when its scene starts (no blend): used by preview scenes.
class CameraPreviewPointQv : public engine::Behaviour {
public:
    void Start() override;
};
