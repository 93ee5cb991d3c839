#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Runtime;
class Camera;
class Light;
class Mesh;
class Material;
class MeshRenderer;
class QuadRenderer;
class RenderSettings;
class ScreenTint;

// The runtime's renderer (a service): at Stage::Render it gathers the main camera, the sun, the
// render settings and the renderers it serves into a RenderFrame and hands it to the backend.
// Renderers join its lists while live, so a frame walks only those; what the camera cannot see
// is culled (static rooms in spatial chunks), the shadow map gets only the casters inside the
// light's box, and decoration is dropped past its draw distance. A headless runtime gathers
// nothing. It starts with the null backend; a window installs the GLES one.
class Renderer {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The current runtime's renderer, or null.
    static Renderer* Current();

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() const { return *backend_; }
    bool IsNull() const { return backend_->IsNull(); }

    // Draws one frame (the Stage::Render hook; public for tools and benchmarks).
    void Render();
    // Counts of the last frame.
    const RenderStats& Stats() const { return stats_; }
    // The frame handed to the backend last (for tests).
    const RenderFrame& LastFrame() const { return frame_; }

    // Screen-space UI of this frame, filled by the UI module before Render and cleared after.
    QuadList& Ui() { return ui_; }
    // A world-space line drawn this frame only (the physics debug hook).
    void DrawLine(const glm::vec3& a, const glm::vec3& b, const Color& color);

    // Same-mesh, same-material objects in one instanced call (on), or one call per object.
    void SetInstancing(bool on) { instancing_ = on; }
    // Culling to the camera's view and the light's box (on); off draws everything (for tests).
    void SetCulling(bool on) { culling_ = on; }
    // The shadow map's box kept while the camera stays within a quarter of it (on), or fitted
    // again each frame, which redraws the map whenever the camera moves (off).
    void SetShadowMapReuse(bool on) { shadowReuse_ = on; }

    // Writes the last frame as a PNG; false (and a log line) without a picture or on I/O error.
    bool WriteScreenshot(const std::string& file);

    // The served components, joining in OnEnable and leaving in OnDisable.
    void Register(MeshRenderer& r);
    void Unregister(MeshRenderer& r);
    void Register(Light& l);
    void Unregister(Light& l);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(RenderSettings& s);
    void Unregister(RenderSettings& s);
    void Register(ScreenTint& t);
    void Unregister(ScreenTint& t);
    void Register(QuadRenderer& q);
    void Unregister(QuadRenderer& q);
    // The live cameras, in creation order.
    const Registry<Camera>& Cameras() const { return cameras_; }
    // The layer whose renderers are decoration (culled past the draw distance), -1 for none.
    int DecorationLayer();

    // Side of the square cells [m] that static renderers are merged in, so that each cell is
    // culled on its own.
    static constexpr float kStaticChunkSize = 24;

private:
    struct StaticItem {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        const Material* material;
        glm::mat4 matrix;
    };
    struct StaticBatch {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;  // keeps the material alive while batched
        bool castShadows, receiveShadows, decoration;
        Bounds bounds;
    };
    struct Transparent {
        float distance;
        uint32_t order;  // ties keep the gathering order
        DrawBatch batch;
    };
    struct ShadowFit {
        bool valid = false;
        glm::vec3 lightDir{0};
        glm::vec3 center{0};  // in the light's view space
        float half = 0;       // half the box's side [m]
        int resolution = 0;
    };
    void Gather();
    void GatherMeshes(const Camera* cam);
    glm::mat4 FitShadow(const glm::vec3& lightDir, const glm::vec3& camPos, const glm::vec3& camForward,
                        float distance, int resolution);
    // The render settings in use: kept while live, else the first live one.
    const RenderSettings* Environment();
    uint64_t StaticSignature() const;
    void RebuildStaticBatches();
    // The distance past which decoration is not drawn [m].
    float DecorationDistance(const RenderSettings& env, const Camera* cam) const;

    Runtime& runtime_;
    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
    RenderStats stats_;
    QuadList ui_;
    std::vector<LineVertex> lines_;
    bool instancing_ = true;
    bool culling_ = true;
    bool shadowReuse_ = true;
    int decorationLayer_ = -2;  // -2: not looked up yet

    Registry<MeshRenderer> renderers_;
    Registry<Light> lights_;
    Registry<Camera> cameras_;
    Registry<RenderSettings> settings_;
    Registry<ScreenTint> tints_;
    Registry<QuadRenderer> quads_;

    std::vector<StaticBatch> staticBatches_;
    std::vector<std::pair<const MeshRenderer*, const Material*>> staticTransparent_;
    uint64_t staticSignature_ = 0;
    BatchBuilder opaque_, shadow_;
    std::vector<Transparent> transparent_;
    std::vector<const glm::mat4*> transparentMatrices_;  // by Transparent::order
    float decorationDistance_ = 0;
    Ref<RenderSettings> environment_;
    ShadowFit shadowFit_;
};

}  // namespace engine
