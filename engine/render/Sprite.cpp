/*
 * Maps fractions of a sprite to texture UVs and rasterises procedural shapes into the shared
 * atlas. OnLoaded does the drawing: it reserves an area under a key built from the recipe, asks
 * ShapeDistance how far each pixel centre lies from the shape's edge, turns that into alpha and
 * stores texture, rectangle and borders through Assign. Shapes without a case here go on to
 * IconShapeDistance. The fields must be set before OnLoaded runs, since changing them later
 * redraws nothing.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteIcons.h"
#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec4 border) {
    Assign(std::move(texture), rect, border);
}

void Sprite::Assign(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec4 border) {
    texture_ = std::move(texture);
    rect_ = rect;
    border_ = border;
}

glm::vec2 Sprite::UvAt(glm::vec2 f) const {
    // Without a texture, or with one of zero width, the fraction itself is returned, which avoids
    // a division by zero. Otherwise the middle of a 64 px sprite at x = 6 in a 2048 px texture
    // gives (6 + 32) / 2048, about 0.0186.
    if (!texture_ || texture_->Width() == 0) return f;
    glm::vec2 px(rect_.x + f.x * rect_.z, rect_.y + f.y * rect_.w);
    return px / glm::vec2(texture_->Width(), texture_->Height());
}
glm::vec2 Sprite::UvMin() const {
    return UvAt({0, 0});
}
glm::vec2 Sprite::UvMax() const {
    return UvAt({1, 1});
}

namespace {

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    // h is how far along the segment the nearest point lies; the clamp makes points beyond an end
    // measure to that end, which gives strokes round caps. The two ends must differ, or this
    // divides by zero.
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Signed distance to a closed polygon (negative inside).
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
        // Counts the edges that a ray towards +x crosses; an odd count means inside. Comparing
        // both ends the same way counts a shared corner once and skips horizontal edges, so the
        // division never meets a zero height.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Distance of pixel point p (centre origin, units of the half size) to the shape's edge.
float ShapeDistance(const ProceduralSprite& s, glm::vec2 p, float half) {
    // p, half and the thickness are in pixels, and so is the result, which the one-pixel soft edge
    // in OnLoaded relies on.
    float t = s.thickness;
    switch (s.shape) {
        case SpriteShape::RoundedRect: {
            float r = std::min(s.radius, half - 1);
            // At size 64 and radius 16 the corner centres lie 15 px out and the edge at 15 + 16 =
            // 31, one pixel short of the border. A radius above half - 1 is cut down to it, which
            // makes a circle.
            glm::vec2 q = glm::abs(p) - glm::vec2(half - 1 - r);
            return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case SpriteShape::Circle:
        // OnLoaded ignores this distance for SoftDot and computes a falloff from the centre
        // instead.
        case SpriteShape::SoftDot:
            return glm::length(p) - (half - 1);
        case SpriteShape::Ring:
            // At size 64 and thickness 8 the middle of the band has radius 27, so the ring covers
            // 23 to 31.
            return std::abs(glm::length(p) - (half - 1 - t / 2)) - t / 2;
        case SpriteShape::Gradient:
            // Deep inside at every pixel; OnLoaded then takes alpha from the blended colour.
            return -1e9f;
        case SpriteShape::Triangle: {
            float k = half * 0.85f;
            return PolygonDistance(p, {{-k, -k * 0.8f}, {k, -k * 0.8f}, {0, k}});
        }
        case SpriteShape::Play: {
            float k = half * 0.8f;
            return PolygonDistance(p, {{-k * 0.7f, -k}, {k, 0}, {-k * 0.7f, k}});
        }
        case SpriteShape::Pause: {
            float k = half * 0.75f;
            auto box = [&](glm::vec2 c) {
                glm::vec2 q = glm::abs(p - c) - glm::vec2(k * 0.28f, k);
                return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
            };
            return std::min(box({-k * 0.45f, 0}), box({k * 0.45f, 0}));
        }
        case SpriteShape::Cross: {
            float k = half * 0.7f;
            // Taking t / 2 off the distance to a centre line widens it into a stroke t across.
            return std::min(SegmentDistance(p, {-k, -k}, {k, k}), SegmentDistance(p, {-k, k}, {k, -k})) -
                   t / 2;
        }
        case SpriteShape::Plus: {
            float k = half * 0.75f;
            return std::min(SegmentDistance(p, {-k, 0}, {k, 0}), SegmentDistance(p, {0, -k}, {0, k})) - t / 2;
        }
        case SpriteShape::Minus: {
            float k = half * 0.75f;
            return SegmentDistance(p, {-k, 0}, {k, 0}) - t / 2;
        }
        case SpriteShape::Check: {
            float k = half * 0.75f;
            return std::min(SegmentDistance(p, {-k, 0}, {-k * 0.3f, -k * 0.65f}),
                            SegmentDistance(p, {-k * 0.3f, -k * 0.65f}, {k, k * 0.7f})) -
                   t / 2;
        }
        case SpriteShape::Star: {
            std::vector<glm::vec2> poly;
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting at the top, alternate between tips and
                // notches.
                float a = 3.14159265f / 2 + i * 3.14159265f / 5;
                float r = (i % 2 == 0 ? 0.95f : 0.4f) * half;
                poly.push_back({std::cos(a) * r, std::sin(a) * r});
            }
            return PolygonDistance(p, poly);
        }
        case SpriteShape::Heart: {
            float k = half * 0.9f;
            float c = std::min(glm::length(p - glm::vec2(-k * 0.45f, k * 0.25f)),
                               glm::length(p - glm::vec2(k * 0.45f, k * 0.25f))) -
                      k * 0.5f;
            float tri =
                PolygonDistance(p, {{-k * 0.92f, k * 0.05f}, {k * 0.92f, k * 0.05f}, {0, -k * 0.95f}});
            return std::min(c, tri);
        }
        case SpriteShape::Arrow: {
            float k = half * 0.85f;
            return PolygonDistance(p, {{-k, -k * 0.25f},
                                       {0, -k * 0.25f},
                                       {0, -k * 0.7f},
                                       {k, 0},
                                       {0, k * 0.7f},
                                       {0, k * 0.25f},
                                       {-k, k * 0.25f}});
        }
        case SpriteShape::Person: {
            float k = half * 0.9f;
            float head = glm::length(p - glm::vec2(0, k * 0.42f)) - k * 0.36f;
            // Shoulders: a rounded box cut off at the bottom edge.
            glm::vec2 q = glm::abs(p - glm::vec2(0, -k * 0.55f)) - glm::vec2(k * 0.55f, k * 0.3f);
            // The rounding adds to the half extents here: 0.3k + 0.3k puts the lower edge at
            // -1.15k, and the next line cuts it off at -k.
            float body = glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - k * 0.3f;
            body = std::max(body, -k - p.y);
            // A thin gap between head and shoulders keeps them apart at small sizes.
            return std::min(head, std::max(body, -(glm::length(p - glm::vec2(0, k * 0.42f)) - k * 0.46f)));
        }
        case SpriteShape::Eye: {
            float k = half * 0.9f;
            // The lid: the overlap of two circles, a pointed almond; the pupil a dot in a ring.
            float r = k * 1.1f;
            float almond = std::max(glm::length(p - glm::vec2(0, -r + k * 0.55f)) - r,
                                    glm::length(p - glm::vec2(0, r - k * 0.55f)) - r);
            float d = glm::length(p);
            // The shift by t / 2 keeps the whole stroke inside the almond, from its edge to t
            // within, so a thicker line does not enlarge the eye.
            float outline = std::abs(almond + t / 2) - t / 2;
            float iris = std::abs(d - k * 0.32f) - t / 2;
            return std::min({outline, iris, d - k * 0.14f});
        }
        default:
            return IconShapeDistance(s.shape, p, half, t);
    }
}

}  // namespace

void ProceduralSprite::Fields(FieldVisitor& v) {
    Sprite::Fields(v);
    v("shape", shape);
    v("size", size);
    v("radius", radius);
    v("thickness", thickness);
    v("colorA", colorA);
    v("colorB", colorB);
}

void ProceduralSprite::OnLoaded() {
    // Clamped before the key is built, so sizes 600 and 512 with otherwise equal recipes share one
    // area.
    size = std::clamp(size, 4, 512);
    SpriteAtlas& atlas = SpriteAtlas::Shared();
    // The recipe is the key: the same sprite loaded again draws into the same area.
    const std::string key = Str("sprite:", static_cast<int>(shape), ':', size, ':', radius, ':', thickness, ':',
                                colorA.ToHexRGBA(), ':', colorB.ToHexRGBA());
    glm::ivec4 r = atlas.Allocate(size, size, key);
    // A zero width means that no area was found. The white block is assigned instead, so the
    // sprite still has a texture and a rectangle.
    if (r.z == 0) {
        Log::WarningOnce("atlas-full", "the sprite atlas is full; procedural sprites fall back to blank");
        Assign(atlas.GetTexture(), atlas.WhiteRect(), glm::vec4(0));
        return;
    }
    Texture& tex = *atlas.GetTexture();
    auto& px = tex.Pixels();
    float half = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec2 p(x + 0.5f - half, y + 0.5f - half);
            float d = ShapeDistance(*this, p, half);
            // A soft edge one pixel wide: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
            float a = glm::clamp(0.5f - d, 0.0f, 1.0f);
            Color c = Color::White();
            if (shape == SpriteShape::SoftDot) {
                float f = glm::clamp(1.0f - glm::length(p) / half, 0.0f, 1.0f);
                // Smoothstep: 1 at the centre, 0.5 halfway out and 0 at the border, levelling off
                // at both ends.
                a = f * f * (3 - 2 * f);
            } else if (shape == SpriteShape::Gradient) {
                c = Color::Lerp(colorA, colorB, (y + 0.5f) / size);
                a = c.a;
            }
            // Rows are as wide as the atlas, not the sprite: in an area at (6, 0), pixel (1, 2)
            // starts at byte (2 * 2048 + 7) * 4 = 16412.
            uint8_t* out = &px[(static_cast<size_t>(r.y + y) * tex.Width() + r.x + x) * 4];
            out[0] = static_cast<uint8_t>(std::lround(glm::clamp(c.r, 0.0f, 1.0f) * 255));
            out[1] = static_cast<uint8_t>(std::lround(glm::clamp(c.g, 0.0f, 1.0f) * 255));
            out[2] = static_cast<uint8_t>(std::lround(glm::clamp(c.b, 0.0f, 1.0f) * 255));
            out[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    tex.MarkChanged();
    glm::vec4 border(0);
    if (shape == SpriteShape::RoundedRect) {
        // Radius 16 gives 17: the corner plus the one-pixel margin that ShapeDistance leaves. The
        // cap at half - 1 keeps 2 px between opposite borders to stretch.
        float b = std::min(std::ceil(radius) + 1, half - 1);
        border = glm::vec4(b);
    }
    Assign(atlas.GetTexture(), glm::vec4(r), border);
}

std::shared_ptr<ProceduralSprite> ProceduralSprite::Make(SpriteShape shape, int size, float radius,
                                                         float thickness) {
    auto s = std::make_shared<ProceduralSprite>();
    s->shape = shape;
    s->size = size;
    s->radius = radius;
    s->thickness = thickness;
    // Must follow the assignments above, since it draws from those fields.
    s->OnLoaded();
    return s;
}

std::shared_ptr<Sprite> ProceduralSprite::Get(SpriteShape shape) {
    static std::map<SpriteShape, std::shared_ptr<Sprite>> cache;
    // Indexing creates an empty slot on the first request, which the next line fills; the static
    // map then keeps the sprite alive until the process exits.
    auto& slot = cache[shape];
    if (!slot) slot = Make(shape);
    return slot;
}

}  // namespace engine
