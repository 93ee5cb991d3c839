#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class QuadList;
struct RenderFrame;

// World-space text (names above characters): `height` metres per line, always facing the
// camera, centred on the object plus `offset`.
class TextLabel final : public Behaviour {
public:
    std::string text;
    Color color = Color::White();
    float height = 0.35f;
    glm::vec3 offset{0};

    void Fields(FieldVisitor& v) override;
    void AppendTo(QuadList& quads, const RenderFrame& frame) const;
};

}  // namespace engine
