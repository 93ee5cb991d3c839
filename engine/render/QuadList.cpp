/*
 * Collects coloured, textured triangles in one vertex list and splits it into commands, each a run
 * sharing a texture and clip state. Quad and Triangle append through Command, and Sprite builds on
 * Quad.
 */
#include "engine/render/QuadList.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

QuadCommand& QuadList::Command(const Texture* texture) {
    // Only the last command can be extended, which preserves draw order: textures A, B, A give
    // three commands. The rectangle matters only while clipping is on.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip_ ||
        (clip_ && commands_.back().clipRect != clipRect_)) {
        QuadCommand c;
        c.texture = texture;
        c.first = static_cast<uint32_t>(vertices_.size());
        c.clip = clip_;
        c.clipRect = clipRect_;
        commands_.push_back(c);
    }
    return commands_.back();
}

void QuadList::Quad(const Texture* texture, const glm::vec3 p[4], const glm::vec2 uv[4],
                    const glm::vec4& color) {
    // Fetch the command before adding vertices, since a new one records the current vertex count
    // as its start.
    QuadCommand& c = Command(texture);
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices_.push_back({p[i], uv[i], color});
    c.count += 6;
}

void QuadList::Triangle(const Texture* texture, const QuadVertex v[3]) {
    QuadCommand& c = Command(texture);
    vertices_.insert(vertices_.end(), v, v + 3);
    c.count += 3;
}

// Applies to what is added afterwards; earlier commands keep their own clip.
void QuadList::SetClip(bool clip, glm::ivec4 rect) {
    clip_ = clip;
    clipRect_ = rect;
}

void QuadList::Clear() {
    vertices_.clear();
    commands_.clear();
    clip_ = false;
}

// right and up are half extents, so the quad is twice as wide and high.
void QuadList::Sprite(const engine::Sprite* sprite, glm::vec3 center, glm::vec3 right, glm::vec3 up,
                      const glm::vec4& color) {
    const Texture* tex;
    glm::vec2 uv0, uv1;
    if (sprite && sprite->GetTexture()) {
        tex = sprite->GetTexture().get();
        uv0 = sprite->UvMin();
        uv1 = sprite->UvMax();
    } else {
        SpriteAtlas& atlas = SpriteAtlas::Shared();
        tex = atlas.GetTexture().get();
        glm::vec4 w = atlas.WhiteRect();
        // All four corners share one atlas point, so the quad has no texture variation.
        uv0 = uv1 = glm::vec2(w.x, w.y) / glm::vec2(tex->Width(), tex->Height());
    }
    glm::vec3 p[4] = {center - right - up, center + right - up, center + right + up, center - right + up};
    glm::vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    Quad(tex, p, uv, color);
}

}  // namespace engine
