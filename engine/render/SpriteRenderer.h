#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/QuadRenderer.h"

namespace engine {

class Sprite;
class QuadList;
struct RenderFrame;

// A sprite standing in the world: a quad of `size` metres centred on the object, facing the
// camera when `billboard` is set, else lying in the object's XY plane.
class SpriteRenderer final : public QuadRenderer {
public:
    std::shared_ptr<Sprite> sprite;  // null = a plain rectangle
    Color color = Color::White();
    glm::vec2 size{1, 1};
    bool billboard = true;

    void Fields(FieldVisitor& v) override;
    void AppendTo(QuadList& quads, const RenderFrame& frame) const override;
};

}  // namespace engine
