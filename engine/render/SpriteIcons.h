#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class SpriteShape;

// Signed distance (negative inside) from a pixel to the outline of one of the icon shapes
// (SpriteShape::Lock and after). `p` is the pixel's offset from the sprite's centre, y up, and
// `half` half the sprite's size, both in pixels; `thickness` is the stroke width of outlined
// parts. Any other shape answers a large positive distance (nothing drawn).
float IconShapeDistance(SpriteShape shape, glm::vec2 p, float half, float thickness);

}  // namespace engine
