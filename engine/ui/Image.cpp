#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", imageType);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
}

void Image::Awake() {
    fillAmount = glm::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::Populate(UiGeometry& out, glm::vec4 r) const {
    glm::vec4 c(color.r, color.g, color.b, color.a);
    glm::vec2 uv0, uv1;
    if (sprite && sprite->GetTexture()) {
        out.texture = sprite->GetTexture().get();
        uv0 = sprite->UvMin();
        uv1 = sprite->UvMax();
    } else {
        SpriteAtlas& atlas = SpriteAtlas::Shared();
        out.texture = atlas.GetTexture().get();
        glm::vec4 w = atlas.WhiteRect();
        uv0 = uv1 = glm::vec2(w.x, w.y) / glm::vec2(out.texture->Width(), out.texture->Height());
    }
    glm::vec2 min(r.x, r.y), size(r.z, r.w);
    if (preserveAspect && sprite && sprite->Size().y > 0 && size.x > 0 && size.y > 0) {
        float aspect = sprite->Size().x / sprite->Size().y;
        glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                 : glm::vec2(size.x, size.x / aspect);
        min += (size - fit) * 0.5f;
        size = fit;
    }
    glm::vec2 max = min + size;
    auto uvAt = [&](glm::vec2 p) {
        return uv0 + (uv1 - uv0) * ((p - min) / glm::max(size, glm::vec2(1e-6f)));
    };

    const bool sliced = sprite && sprite->HasBorder();
    // The nine parts of a sliced sprite over [min, max], cut to the window [lo, hi]: a filled
    // sliced image shows the part of its full shape that the fill has reached, so a rounded fill
    // keeps inside the rounded track it sits in at any amount.
    auto slices = [&](glm::vec2 lo, glm::vec2 hi) {
        glm::vec4 b = sprite->Border();  // left, bottom, right, top
        glm::vec2 sp = sprite->Size();
        // Borders shrink together when the rectangle is smaller than they are.
        float kx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1;
        float ky = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1;
        float xs[4] = {min.x, min.x + b.x * kx, max.x - b.z * kx, max.x};
        float ys[4] = {min.y, min.y + b.y * ky, max.y - b.w * ky, max.y};
        float us[4] = {0, b.x / sp.x, 1 - b.z / sp.x, 1};
        float vs[4] = {0, b.y / sp.y, 1 - b.w / sp.y, 1};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                glm::vec2 p0(xs[x], ys[y]), p1(xs[x + 1], ys[y + 1]);
                glm::vec2 t0(us[x], vs[y]), t1(us[x + 1], vs[y + 1]);
                glm::vec2 q0 = glm::max(p0, lo), q1 = glm::min(p1, hi);
                if (q1.x <= q0.x || q1.y <= q0.y) continue;
                glm::vec2 span = glm::max(p1 - p0, glm::vec2(1e-6f));
                glm::vec2 s0 = t0 + (t1 - t0) * ((q0 - p0) / span), s1 = t0 + (t1 - t0) * ((q1 - p0) / span);
                out.Quad(q0, q1, sprite->UvAt(s0), sprite->UvAt(s1), c);
            }
        }
    };
    if (imageType == ImageType::Sliced && sliced) {
        slices(min, max);
        return;
    }
    if (imageType != ImageType::Filled) {
        out.Quad(min, max, uv0, uv1, c);
        return;
    }
    float f = glm::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 a = min, b = max;
        if (fillOrigin == 0) {
            b[axis] = min[axis] + size[axis] * f;
        } else {
            a[axis] = max[axis] - size[axis] * f;
        }
        if (sliced) {
            slices(a, b);
        } else {
            out.Quad(a, b, uvAt(a), uvAt(b), c);
        }
        return;
    }
    // Radial: a fan from the centre to the rectangle's outline between the start and end angles.
    glm::vec2 center = (min + max) * 0.5f, half = size * 0.5f;
    const float origins[4] = {kPi / 2, 0, -kPi / 2, kPi};  // top, right, bottom, left
    float start = origins[std::clamp(fillOrigin, 0, 3)];
    float sweep = f * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // Angles are measured in the rectangle's normalised square, so the fill's corners sit at
    // 45° steps whatever the aspect.
    auto edgePoint = [&](float angle) {
        glm::vec2 d(std::cos(angle), std::sin(angle));
        float t = 1 / std::max(std::abs(d.x), std::abs(d.y));
        return center + d * t * half;
    };
    std::vector<float> angles{start};
    const float cornerAngles[4] = {kPi / 4, 3 * kPi / 4, -3 * kPi / 4, -kPi / 4};
    std::vector<float> inside;
    for (float ca : cornerAngles) {
        // Offset of the corner from the start, measured in the sweep's direction, in [0, 2π).
        float off = fillClockwise ? start - ca : ca - start;
        off = std::fmod(std::fmod(off, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (off > 1e-6f && off < std::abs(sweep) - 1e-6f) inside.push_back(off);
    }
    std::sort(inside.begin(), inside.end());
    for (float off : inside) angles.push_back(start + (fillClockwise ? -off : off));
    angles.push_back(start + sweep);
    glm::vec2 uc = uvAt(center);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        glm::vec2 p0 = edgePoint(angles[i]), p1 = edgePoint(angles[i + 1]);
        out.triangles.push_back({center, uc, c});
        out.triangles.push_back({p0, uvAt(p0), c});
        out.triangles.push_back({p1, uvAt(p1), c});
    }
}

}  // namespace engine
