#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

class Texture;

// A rectangle of a texture with optional 9-slice borders. A PNG file loads as a sprite that
// covers its whole image; procedural sprites live in the shared atlas.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, glm::vec4 rectPixels, glm::vec4 borderPixels = glm::vec4(0));

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // x, y, width, height in texture pixels (y from the bottom).
    glm::vec4 Rect() const { return rect_; }
    // left, bottom, right, top 9-slice borders in pixels; zero = no slicing.
    glm::vec4 Border() const { return border_; }
    glm::vec2 Size() const { return {rect_.z, rect_.w}; }
    // UV corners (min, max) of the whole sprite.
    glm::vec2 UvMin() const;
    glm::vec2 UvMax() const;
    // The UV of a point given as a fraction (0..1) of the sprite's rectangle.
    glm::vec2 UvAt(glm::vec2 fraction) const;
    bool HasBorder() const { return border_ != glm::vec4(0); }

protected:
    void Assign(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec4 border);

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 rect_{0};
    glm::vec4 border_{0};
};

enum class SpriteShape {
    RoundedRect,
    Circle,
    Ring,
    Gradient,
    Triangle,
    Cross,
    Check,
    Play,
    Pause,
    Star,
    Heart,
    Arrow,
    Plus,
    Minus,
    SoftDot,
    Person,  // head and shoulders
    Eye,
    // Icons drawn by SpriteIcons.cpp.
    Lock,
    Gift,
    Note,  // music
    Speaker,
    Vibrate,
    Gear,
    Home,
    Restart,
    Bolt,
    StarOutline,
    Shield,
    Jetpack,
    Car,
    Hand,
    DoubleArrow
};

// A sprite drawn by code into the shared atlas. Authored as
// {"type": "ProceduralSprite", "shape": "RoundedRect", "size": 64, "radius": 16}.
// A rounded rectangle is 9-sliced by its radius, so one small sprite stretches to any panel.
// Gradients run from `colorA` (bottom) to `colorB` (top); other shapes are white, tinted by the
// image colour.
class ProceduralSprite final : public Sprite {
public:
    SpriteShape shape = SpriteShape::RoundedRect;
    int size = 64;        // pixels of the square drawn
    float radius = 16;    // corner radius (rounded rect) [px]
    float thickness = 8;  // ring and stroke width [px]
    Color colorA = Color::Black();
    Color colorB = Color::White();

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

    // A cached sprite of the shared atlas for a shape with default parameters.
    static std::shared_ptr<Sprite> Get(SpriteShape shape);
    // Builds a new one (not cached).
    static std::shared_ptr<ProceduralSprite> Make(SpriteShape shape, int size = 64, float radius = 16,
                                                  float thickness = 8);
};

}  // namespace engine

ENGINE_ENUM(engine::SpriteShape, {"RoundedRect", 0}, {"Circle", 1}, {"Ring", 2}, {"Gradient", 3},
            {"Triangle", 4}, {"Cross", 5}, {"Check", 6}, {"Play", 7}, {"Pause", 8}, {"Star", 9},
            {"Heart", 10}, {"Arrow", 11}, {"Plus", 12}, {"Minus", 13}, {"SoftDot", 14}, {"Person", 15},
            {"Eye", 16}, {"Lock", 17}, {"Gift", 18}, {"Note", 19}, {"Speaker", 20}, {"Vibrate", 21},
            {"Gear", 22}, {"Home", 23}, {"Restart", 24}, {"Bolt", 25}, {"StarOutline", 26}, {"Shield", 27},
            {"Jetpack", 28}, {"Car", 29}, {"Hand", 30}, {"DoubleArrow", 31});
