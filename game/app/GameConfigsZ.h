#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
}

// The game's shared sound clips; world objects and bots play Collect, Spring and Bonk from it.
// A missing clip is skipped by its player.
class GameAudioConfigZ {
public:
    void Fields(engine::FieldVisitor& v);

    std::shared_ptr<engine::AudioClip> Spring, Break, Collect, DoorOpen, Bonk, ButtonPress;
};

// What differs between the third- and the first-person view.
class ViewConfigs {
public:
    void Fields(engine::FieldVisitor& v);

    float PlayerRadius = 0.35f;                   // capsule radius [units]
    float CameraDistance = 4.5f;                  // follow distance of the camera [units]
    glm::vec3 CFTLocalPosition{0, 1.5f, 0};       // camera rotator's place on the player
    glm::vec3 GraphicLocalPosition{0, 0, 0};      // character model holder's place on the player
};

// The game configuration record held by the gameplay manager.
class GameConfigsZ : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;
    // TPSConfigs when `isTps`, else FPSConfigs.
    const ViewConfigs& View(bool isTps) const { return isTps ? TPSConfigs : FPSConfigs; }

    GameAudioConfigZ Audio;
    ViewConfigs TPSConfigs;
    ViewConfigs FPSConfigs;
};
