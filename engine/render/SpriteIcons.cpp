/*
 * Gives the signed distance in pixels from a point to an icon's edge, negative inside, for the
 * shapes that ShapeDistance in Sprite.cpp passes on. Icons are put together from small distance
 * helpers: min joins parts, max with a negated distance cuts one out, and abs turns an edge into a
 * line. Coordinates are fractions of the half size, so icons scale with the sprite, while t sets
 * the stroke width of the line-drawn ones and the solid ones ignore it. Nothing is kept between
 * calls.
 */
#include "engine/render/SpriteIcons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    // The clamp rounds both ends, so a caller that subtracts half a width gets a capsule.
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// A box centred at `c` with half extents `h` and corner radius `r`.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r = 0) {
    // The core shrinks by r before the rounding adds it back, so h stays the full half extent as
    // long as r does not exceed its smaller side. The jetpack's tanks, with half width 0.24k and r
    // = 0.22k, keep a core of 0.02k and look almost like capsules.
    glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points) {
    const glm::vec2* poly = points.begin();
    const size_t n = points.size();
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, Segment(p, poly[j], poly[i]));
        // Counting crossings ignores the winding, so callers may list the points either way round.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float StarPolygon(glm::vec2 p, float half) {
    float d = 1e9f;
    bool inside = false;
    glm::vec2 prev(0);
    // Step 0 only sets prev, and step 10 returns to the first corner through i % 10, which closes
    // the outline without storing the points.
    for (int i = 0; i <= 10; ++i) {
        float a = kPi / 2 + static_cast<float>(i % 10) * kPi / 5;
        float r = (i % 2 == 0 ? 0.95f : 0.4f) * half;
        glm::vec2 q(std::cos(a) * r, std::sin(a) * r);
        if (i > 0) {
            d = std::min(d, Segment(p, prev, q));
            if ((q.y > p.y) != (prev.y > p.y) && p.x < (prev.x - q.x) * (p.y - q.y) / (prev.y - q.y) + q.x)
                inside = !inside;
        }
        prev = q;
    }
    return inside ? -d : d;
}

}  // namespace

float IconShapeDistance(SpriteShape shape, glm::vec2 p, float half, float t) {
    // At size 64 half is 32 and k is 28.8, so 0.1k is about 3 px.
    const float k = half * 0.9f;
    switch (shape) {
        case SpriteShape::Lock: {
            float body = Box(p, {0, -0.3f * k}, {0.62f * k, 0.46f * k}, 0.12f * k);
            // Cuts the keyhole out of the body.
            body = std::max(body, -Circle(p, {0, -0.28f * k}, 0.12f * k));
            const glm::vec2 c(0, 0.3f * k);
            const float r = 0.36f * k, w = 0.15f * k;
            // A half ring above c.y and two straight legs below it share the width w, so they meet
            // without a step. The legs end at -0.1k, inside the body, whose top is at -0.3k +
            // 0.46k = 0.16k.
            float shackle = p.y > c.y ? std::abs(glm::length(p - c) - r) - w / 2
                                      : std::min(Segment(p, {-r, c.y}, {-r, -0.1f * k}),
                                                 Segment(p, {r, c.y}, {r, -0.1f * k})) -
                                            w / 2;
            return std::min(body, shackle);
        }
        case SpriteShape::Gift: {
            float body = Box(p, {0, -0.38f * k}, {0.7f * k, 0.44f * k}, 0.06f * k);
            float lid = Box(p, {0, 0.24f * k}, {0.84f * k, 0.14f * k}, 0.06f * k);
            // The ribbon is a gap 0.18k wide through body and lid. The bow is joined after this
            // cut, so it is not split.
            float box = std::max(std::min(body, lid), -(std::abs(p.x) - 0.09f * k));
            float bow = std::min(std::abs(Circle(p, {-0.24f * k, 0.6f * k}, 0.17f * k)),
                                 std::abs(Circle(p, {0.24f * k, 0.6f * k}, 0.17f * k))) -
                        0.06f * k;
            // Keeps the loops above 0.4k, just clear of the lid's top at 0.38k.
            return std::min(box, std::max(bow, 0.4f * k - p.y));
        }
        case SpriteShape::Note: {
            float heads = std::min(Circle(p, {-0.45f * k, -0.55f * k}, 0.24f * k),
                                   Circle(p, {0.45f * k, -0.4f * k}, 0.24f * k));
            float stems = std::min(Segment(p, {-0.26f * k, -0.55f * k}, {-0.26f * k, 0.55f * k}),
                                   Segment(p, {0.64f * k, -0.4f * k}, {0.64f * k, 0.7f * k})) -
                          0.07f * k;
            // The ends line up with the stems' outer sides: -0.26 - 0.07 = -0.33 and 0.64 + 0.07 =
            // 0.71. The slant of 0.15k matches the height difference of the heads.
            float beam = Polygon(p, {{-0.33f * k, 0.35f * k},
                                     {0.71f * k, 0.5f * k},
                                     {0.71f * k, 0.8f * k},
                                     {-0.33f * k, 0.65f * k}});
            return std::min({heads, stems, beam});
        }
        case SpriteShape::Speaker: {
            float cone = Polygon(p, {{-0.8f * k, -0.3f * k},
                                     {-0.35f * k, -0.3f * k},
                                     {0.1f * k, -0.72f * k},
                                     {0.1f * k, 0.72f * k},
                                     {-0.35f * k, 0.3f * k},
                                     {-0.8f * k, 0.3f * k}});
            float waves = 1e9f;
            // Limits the waves to a wedge of 45 degrees above and below the axis, opening to the
            // right from c. Outside it they stay at 1e9, so min leaves just the cone.
            if (p.x > 0.25f * k && std::abs(p.y) < (p.x - 0.05f * k)) {
                const glm::vec2 c(0.05f * k, 0);
                waves = std::min(std::abs(glm::length(p - c) - 0.45f * k),
                                 std::abs(glm::length(p - c) - 0.8f * k)) -
                        t / 2;
            }
            return std::min(cone, waves);
        }
        case SpriteShape::Vibrate: {
            // The outline is centred on the box's edge, t / 2 to each side.
            float phone = std::abs(Box(p, {0, 0}, {0.34f * k, 0.62f * k}, 0.1f * k)) - t / 2;
            float lines = 1e9f;
            for (float x : {-0.62f, -0.86f, 0.62f, 0.86f})
                lines = std::min(lines, Segment(p, {x * k, -0.28f * k}, {x * k, 0.28f * k}) - t / 2);
            return std::min(phone, lines);
        }
        case SpriteShape::Gear: {
            float a = std::atan2(p.y, p.x);
            // cos(8 * a) peaks eight times per turn, one tooth each; scaling by 2.5 and clamping
            // flattens the waves into teeth with steep sides. The radius below then swings between
            // 0.56k and 0.84k.
            float teeth = glm::clamp(std::cos(8 * a) * 2.5f, -1.0f, 1.0f);
            float outer = glm::length(p) - (0.7f * k + 0.14f * k * teeth);
            return std::max(outer, -Circle(p, {0, 0}, 0.26f * k));
        }
        // The door is part of the outline, a notch 0.34k wide, so nothing has to be cut out.
        case SpriteShape::Home:
            return Polygon(p, {{-0.6f * k, -0.8f * k},
                               {-0.17f * k, -0.8f * k},
                               {-0.17f * k, -0.28f * k},
                               {0.17f * k, -0.28f * k},
                               {0.17f * k, -0.8f * k},
                               {0.6f * k, -0.8f * k},
                               {0.6f * k, 0.05f * k},
                               {0.92f * k, 0.05f * k},
                               {0, 0.88f * k},
                               {-0.92f * k, 0.05f * k},
                               {-0.6f * k, 0.05f * k}});
        case SpriteShape::Restart: {
            const float r = 0.62f * k;
            float a = std::atan2(p.y, p.x);
            // The ring with a gap at the upper right; the caps at the gap are round.
            const glm::vec2 end(r * std::cos(1.2f), r * std::sin(1.2f));
            // The gap spans the angles from 0 to 1.2 radians, about 69 degrees. Inside it the
            // nearest end point counts, which forms the caps; elsewhere the distance to the circle
            // does.
            float arc = (a > 0 && a < 1.2f)
                            ? std::min(glm::length(p - glm::vec2(r, 0)), glm::length(p - end)) - t / 2
                            : std::abs(glm::length(p) - r) - t / 2;
            float head =
                Polygon(p, {{r - 0.34f * k, 0.08f * k}, {r + 0.34f * k, 0.08f * k}, {r, -0.36f * k}});
            return std::min(arc, head);
        }
        case SpriteShape::Bolt:
            return Polygon(p, {{0.18f * k, 0.95f * k},
                               {-0.58f * k, -0.08f * k},
                               {-0.06f * k, -0.08f * k},
                               {-0.22f * k, -0.95f * k},
                               {0.58f * k, 0.14f * k},
                               {0.06f * k, 0.14f * k}});
        case SpriteShape::StarOutline:
            // Takes half rather than k, so the line runs along the same edge as the filled Star in
            // Sprite.cpp.
            return std::abs(StarPolygon(p, half)) - t / 2;
        case SpriteShape::Shield:
            return Polygon(p, {{-0.72f * k, 0.68f * k},
                               {0, 0.92f * k},
                               {0.72f * k, 0.68f * k},
                               {0.66f * k, -0.12f * k},
                               {0, -0.92f * k},
                               {-0.66f * k, -0.12f * k}});
        case SpriteShape::Jetpack: {
            float tanks = std::min(Box(p, {-0.32f * k, 0.2f * k}, {0.24f * k, 0.6f * k}, 0.22f * k),
                                   Box(p, {0.32f * k, 0.2f * k}, {0.24f * k, 0.6f * k}, 0.22f * k));
            // Each flame is centred under its tank and starts at -0.48k, a gap of 0.08k below the
            // tank's bottom at -0.4k.
            float flames = std::min(
                Polygon(p, {{-0.5f * k, -0.48f * k}, {-0.14f * k, -0.48f * k}, {-0.32f * k, -0.98f * k}}),
                Polygon(p, {{0.14f * k, -0.48f * k}, {0.5f * k, -0.48f * k}, {0.32f * k, -0.98f * k}}));
            return std::min(tanks, flames);
        }
        case SpriteShape::Car: {
            float body = std::min(Box(p, {0, -0.12f * k}, {0.92f * k, 0.24f * k}, 0.12f * k),
                                  Polygon(p, {{-0.52f * k, 0.1f * k},
                                              {0.5f * k, 0.1f * k},
                                              {0.28f * k, 0.58f * k},
                                              {-0.36f * k, 0.58f * k}}));
            const glm::vec2 w1(-0.5f * k, -0.42f * k), w2(0.5f * k, -0.42f * k);
            // Wheel arches of radius 0.33k are cut first and wheels of 0.25k joined after, leaving
            // a gap of 0.08k around each. In the other order the cut would remove the wheels too.
            body = std::max(body, -std::min(Circle(p, w1, 0.33f * k), Circle(p, w2, 0.33f * k)));
            return std::min({body, Circle(p, w1, 0.25f * k), Circle(p, w2, 0.25f * k)});
        }
        case SpriteShape::Hand: {
            // The finger starts at -0.1k, below the palm's top at -0.03k, so the two overlap. Its
            // round tip reaches 0.82k + 0.17k = 0.99k.
            float finger = Segment(p, {-0.08f * k, -0.1f * k}, {-0.08f * k, 0.82f * k}) - 0.17f * k;
            float palm = Box(p, {0.12f * k, -0.45f * k}, {0.42f * k, 0.42f * k}, 0.22f * k);
            float thumb = Segment(p, {-0.22f * k, -0.4f * k}, {-0.58f * k, -0.05f * k}) - 0.14f * k;
            return std::min({finger, palm, thumb});
        }
        case SpriteShape::DoubleArrow: {
            float d = 1e9f;
            for (float y : {0.3f, -0.3f}) {
                // Each pass draws one chevron pointing up: the first peaks at 0.6k, the second at
                // 0.
                d = std::min(d, Segment(p, {-0.62f * k, (y - 0.3f) * k}, {0, (y + 0.3f) * k}));
                d = std::min(d, Segment(p, {0, (y + 0.3f) * k}, {0.62f * k, (y - 0.3f) * k}));
            }
            return d - t / 2;
        }
        default:
            // Far outside at every point, so OnLoaded gets alpha 0 and the sprite comes out blank.
            return 1e9f;
    }
}

}  // namespace engine
