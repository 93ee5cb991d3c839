#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace engine {

enum class CameraClear { Sky, Color };

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

// A perspective view of the world. The renderer draws through the main camera: the first
// active camera tagged "MainCamera", else the active camera with the lowest depth. A tagged
// main camera is kept until it is disabled, destroyed or untagged; a camera picked by depth is
// looked up again each frame.
class Camera final : public Behaviour {
public:
    float fieldOfView = 60;  // vertical [deg]
    float nearClip = 0.1f;   // [m]
    float farClip = 300;     // [m]
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor{0.55f, 0.7f, 0.85f, 1};
    int depth = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    static Camera* Main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection() const;  // at the screen's aspect
    // World point to screen pixels (origin bottom-left); z is the distance in front of the
    // camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // A ray from the camera through a screen pixel.
    Ray ScreenPointToRay(glm::vec2 screen) const;

private:
    static Camera* FindMain();
};

}  // namespace engine

ENGINE_ENUM(engine::CameraClear, {"Sky", 0}, {"Color", 1});
