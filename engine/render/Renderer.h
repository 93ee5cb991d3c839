#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Runtime;
class Mesh;
class Material;
class MeshRenderer;
class RenderSettings;

// The runtime's renderer (a service): at Stage::Render it gathers the main camera, the sun, the
// render settings and every active renderer component into a RenderFrame and hands it to the
// backend. It starts with the null backend; a window installs the GLES one.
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

    // Writes the last frame as a PNG; false (and a log line) without a picture or on I/O error.
    bool WriteScreenshot(const std::string& file);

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
        bool castShadows, receiveShadows;
    };
    void Gather();
    // The render settings in use: kept while active and enabled, else the first eligible one.
    const RenderSettings* Environment();
    void UpdateStaticBatches(const std::vector<StaticItem>& items, uint64_t signature);

    Runtime& runtime_;
    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
    RenderStats stats_;
    QuadList ui_;
    std::vector<LineVertex> lines_;
    bool instancing_ = true;
    std::vector<StaticBatch> staticBatches_;
    uint64_t staticSignature_ = 0;
    Ref<RenderSettings> environment_;
};

}  // namespace engine
