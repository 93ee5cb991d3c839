/*
 * Turns a sprite in the world into one quad per call, taking position and scale from the object
 * and the axes from either the camera or the object.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
    QuadRenderer::Fields(v);
    v("sprite", sprite);
    v("color", color);
    v("size", size);
    v("billboard", billboard);
}

void SpriteRenderer::AppendTo(QuadList& quads, const RenderFrame& frame) const {
    const Transform& t = GetTransform();
    glm::vec3 scale = t.LossyScale();
    glm::vec3 right = billboard ? frame.CameraRight() : t.Right();
    glm::vec3 up = billboard ? frame.CameraUp() : t.Up();
    // Half extents from the centre: size 2 at scale 3 gives 3, so the quad spans 6 units.
    quads.Sprite(sprite.get(), t.Position(), right * (size.x * scale.x * 0.5f),
                 up * (size.y * scale.y * 0.5f), ToVec4(color));
}

}  // namespace engine
