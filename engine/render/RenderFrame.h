#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/QuadList.h"

namespace engine {

class Mesh;
class Material;

struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Objects sharing a mesh and a material: one instanced draw (or one draw each when
// instancing is off). Their matrices are `count` entries of RenderFrame::instances from `first`.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;
    uint32_t first = 0;
    uint32_t count = 0;
    float distance = 0;  // of its nearest instance from the camera [m]
};

// Everything one frame draws, gathered from the components by the Renderer and handed to the
// backend.
struct RenderFrame {
    int width = 0, height = 0;
    bool hasCamera = false;
    glm::mat4 view{1}, projection{1};
    glm::vec3 cameraPosition{0};
    Color clearColor;
    bool skyClear = true;
    Color skyTop, skyHorizon, skyGround, ambientSky, ambientGround, fogColor;
    float fogDensity = 0;

    bool hasLight = false;
    glm::vec3 lightDirection{0, -1, 0};  // the direction the light travels
    Color lightColor;
    bool shadows = false;
    float shadowStrength = 0;
    float shadowBias = 0.002f;
    int shadowResolution = 1024;
    glm::mat4 lightViewProjection{1};
    // Changes whenever what the shadow map shows changes (the light's view or a caster).
    uint64_t shadowSignature = 0;

    // What the camera sees, culled to its view (and decoration to its draw distance).
    std::vector<DrawBatch> opaque;       // sorted by render queue
    std::vector<DrawBatch> transparent;  // one instance each, back to front
    // What the shadow map draws: casters inside the light's box, seen or not.
    std::vector<DrawBatch> shadowCasters;
    std::vector<glm::mat4> instances;  // every batch's matrices
    QuadList worldQuads;               // sprites, labels, particles, blob shadows (alpha-blended)
    std::vector<LineVertex> lines;     // debug lines, pairs
    bool tint = false;
    Color tintColor;
    const QuadList* ui = nullptr;  // screen-space UI, drawn last
    bool instancing = true;

    // The camera's right and up axes in world space (for billboards).
    glm::vec3 CameraRight() const { return {view[0][0], view[1][0], view[2][0]}; }
    glm::vec3 CameraUp() const { return {view[0][1], view[1][1], view[2][1]}; }
};

struct RenderStats {
    int drawCalls = 0;
    int culled = 0;  // renderers (or static chunks) left out of the camera's view
    int shadowDrawCalls = 0;
    int uiDrawCalls = 0;
    int64_t triangles = 0;
    int objects = 0;
};

// Colour as a shader vector.
inline glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace engine
