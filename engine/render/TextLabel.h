#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/QuadRenderer.h"

namespace engine {

class QuadList;
struct RenderFrame;

// World-space text (names above characters): `height` metres per line, always facing the
// camera, centred on the object plus `offset`.
class TextLabel final : public QuadRenderer {
public:
    std::string text;
    Color color = Color::White();
    float height = 0.35f;
    glm::vec3 offset{0};
    float hideWithin = 0;  // [m] not drawn nearer the camera than this (a name across the lens)

    void Fields(FieldVisitor& v) override;
    void AppendTo(QuadList& quads, const RenderFrame& frame) const override;

private:
    // The text laid out (at 32 px), kept until the text changes.
    mutable std::vector<GlyphQuad> glyphs_;
    mutable size_t laidOut_ = 0;  // hash of the text the glyphs are for
    mutable bool hasGlyphs_ = false;
};

}  // namespace engine
