#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text on a canvas in the game's font. fontSize is in canvas units; lines wrap at spaces to
// the rectangle's width when `wrap` is set; '\n' always breaks.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;

    Text() { raycastTarget = false; }
    void Fields(FieldVisitor& v) override;
    void Populate(UiGeometry& out, glm::vec4 rect) const override;
    void SetText(std::string value) { text = std::move(value); }
    // The size the text needs in `width` (canvas units).
    glm::vec2 PreferredSize(float width) const;
};

}  // namespace engine
