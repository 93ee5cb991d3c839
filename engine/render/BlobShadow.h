#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/render/QuadRenderer.h"

namespace engine {

class QuadList;

// A soft dark disc on the ground under a character, to judge jumps. The ground height comes from
// the probe (the game installs one that casts down through the physics world); without one it
// is the object's own height.
class BlobShadow final : public QuadRenderer {
public:
    float radius = 0.45f;  // [m]
    float opacity = 0.45f;
    float maxHeight = 12;  // [m] above the ground beyond which it fades out

    void Fields(FieldVisitor& v) override;
    void AppendTo(QuadList& quads, const RenderFrame& frame) const override;

    // Ground under a point: the hit height, or nothing.
    using GroundProbe = std::function<std::optional<float>(const glm::vec3&)>;
    static void SetGroundProbe(GroundProbe probe);
};

}  // namespace engine
