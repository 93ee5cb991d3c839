/*
 * Places a flat dark quad just above the ground under an object, smaller and fainter the higher
 * the object is, with the ground height taken from one probe shared by all instances.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadList.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

BlobShadow::GroundProbe& Probe() {
    static BlobShadow::GroundProbe probe;
    return probe;
}

}  // namespace

void BlobShadow::Fields(FieldVisitor& v) {
    QuadRenderer::Fields(v);
    v("radius", radius);
    v("opacity", opacity);
    v("maxHeight", maxHeight);
}

void BlobShadow::SetGroundProbe(GroundProbe probe) {
    Probe() = std::move(probe);
}

void BlobShadow::AppendTo(QuadList& quads, const RenderFrame&) const {
    glm::vec3 pos = GetTransform().Position();
    float ground = pos.y;
    if (Probe()) {
        auto hit = Probe()(pos);
        if (!hit) return;
        ground = *hit;
    }
    float height = std::max(0.0f, pos.y - ground);
    if (height > maxHeight) return;
    float fade = 1 - height / maxHeight;
    // At 6 m with the default maxHeight of 12, fade is 0.5 and the radius shrinks by a fifth, from
    // 0.45 m to 0.36 m.
    float r = radius * (1 - 0.4f * height / maxHeight);
    auto dot = ProceduralSprite::Get(SpriteShape::SoftDot);
    quads.Sprite(dot.get(), {pos.x, ground + 0.02f, pos.z}, {r, 0, 0}, {0, 0, r}, {0, 0, 0, opacity * fade});
}

}  // namespace engine
