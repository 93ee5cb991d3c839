#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Texture;
class Sprite;

// A vertex of a textured, coloured quad list: world space for sprites, labels and particles;
// screen pixels (origin bottom-left, z = 0) for the UI.
struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;  // premultiplied by nothing; alpha blends
};

// A run of vertices drawn with one texture and one clip rectangle.
struct QuadCommand {
    const Texture* texture = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
    bool clip = false;
    glm::ivec4 clipRect{0};  // x, y, w, h in pixels, origin bottom-left
};

// Triangles (3 vertices each) batched by texture and clip. Appending a quad with the same
// texture and clip as the last command extends it.
class QuadList {
public:
    void Quad(const Texture* texture, const glm::vec3 corners[4], const glm::vec2 uvs[4],
              const glm::vec4& color);
    void Triangle(const Texture* texture, const QuadVertex v[3]);
    // A camera-facing or oriented rectangle of a sprite (null = plain colour) centred on
    // `center`, spanning ±right and ±up.
    void Sprite(const engine::Sprite* sprite, glm::vec3 center, glm::vec3 right, glm::vec3 up,
                const glm::vec4& color);
    void SetClip(bool clip, glm::ivec4 rect = glm::ivec4(0));
    void Clear();
    const std::vector<QuadVertex>& Vertices() const { return vertices_; }
    const std::vector<QuadCommand>& Commands() const { return commands_; }
    bool Empty() const { return vertices_.empty(); }

private:
    QuadCommand& Command(const Texture* texture);
    std::vector<QuadVertex> vertices_;
    std::vector<QuadCommand> commands_;
    bool clip_ = false;
    glm::ivec4 clipRect_{0};
};

}  // namespace engine
