/*
 * Turns the live scene into one RenderFrame per call and passes it to the backend. Render runs
 * Gather, which walks the runtime's objects, groups opaque meshes into batches, sorts transparent
 * ones and lets sprites, labels and particles append their own quads. Static opaque meshes take
 * another path: Gather lists them and hashes their state, and UpdateStaticBatches bakes them into
 * world-space meshes when that hash changes. Lines and UI quads pile up between frames and are
 * used up by the next Render.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenTint.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "stb_image_write.h"

namespace engine {

namespace {

// The light's view: orthographic, centred on the part of the world the camera sees, snapped to
// whole texels so the shadow edges do not crawl as the camera moves.
glm::mat4 FitShadow(const glm::vec3& lightDir, const glm::vec3& camPos, const glm::vec3& camForward,
                    float distance, int resolution) {
    // The box covers the shadow distance ahead of the camera: for 60 the radius is 30 and the
    // centre lies 30 in front, so it reaches from the camera to 60 along its view.
    float radius = distance * 0.5f;
    glm::vec3 center = camPos + camForward * radius;
    // The up vector must not be parallel to the view direction, so a nearly vertical light uses z
    // instead of y.
    glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the world origin, which keeps the texel grid fixed for a given light
    // direction; only the box moves over it.
    glm::mat4 view = glm::lookAtLH(glm::vec3(0), lightDir, up);
    glm::vec4 c = view * glm::vec4(center, 1);
    // With radius 30 and resolution 1024 a texel covers about 0.0586 units, and a light-space x of
    // 1 snaps down to 17 texels, about 0.996.
    float texel = 2 * radius / static_cast<float>(resolution);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Depth reaches four radii both ways, so casters between the light and the visible part still
    // fall inside the range.
    glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius * 4,
                                     c.z + radius * 4);
    return proj * view;
}

}  // namespace

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullRenderBackend>()) {}
Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<Renderer>() : nullptr;
}

// A null argument brings back the null backend, so backend_ is never null and the other methods
// use it unchecked.
void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

// Queues two vertices per line, so the list keeps an even length; Gather moves them into the next
// frame.
void Renderer::DrawLine(const glm::vec3& a, const glm::vec3& b, const Color& color) {
    glm::vec4 c(color.r, color.g, color.b, color.a);
    lines_.push_back({a, c});
    lines_.push_back({b, c});
}

const RenderSettings* Renderer::Environment() {
    // Found once and kept, rather than searched for among every object each frame.
    if (RenderSettings* kept = environment_.Get(); kept && kept->IsActiveAndEnabled()) return kept;
    // Cleared before the search, so when nothing qualifies the next call searches again.
    environment_ = {};
    for (GameObject* go : runtime_.AllObjects()) {
        if (!go->ActiveInHierarchy() || go->IsDestroying()) continue;
        RenderSettings* s = go->GetComponent<RenderSettings>();
        if (!s || !s->Enabled()) continue;
        environment_ = Ref<RenderSettings>(s);
        return s;
    }
    return nullptr;
}

void Renderer::Gather() {
    RenderFrame& f = frame_;
    f.width = Screen::Width();
    f.height = Screen::Height();
    // The frame is reused. Old batches hold raw pointers to meshes that staticBatches_ owns, so
    // they go before UpdateStaticBatches can free those meshes.
    f.opaque.clear();
    f.transparent.clear();
    f.worldQuads.Clear();
    f.instancing = instancing_;

    // Built once and left at its member defaults, for scenes without active settings.
    static const RenderSettings defaults;
    const RenderSettings* env = Environment();
    if (!env) env = &defaults;
    f.skyTop = env->skyTop;
    f.skyHorizon = env->skyHorizon;
    f.skyGround = env->skyGround;
    f.ambientSky = env->ambientSky;
    f.ambientGround = env->ambientGround;
    f.fogColor = env->fogColor;
    // Switching fog off is passed on as zero density; the frame has no flag for it.
    f.fogDensity = env->fog ? env->fogDensity : 0;

    Camera* cam = Camera::Main();
    f.hasCamera = cam != nullptr;
    if (cam) {
        f.view = cam->ViewMatrix();
        // Screen keeps the height at 1 or more, so this never divides by zero.
        f.projection = cam->ProjectionMatrix(static_cast<float>(f.width) / f.height);
        f.cameraPosition = cam->GetTransform().Position();
        f.skyClear = cam->clear == CameraClear::Sky;
        f.clearColor = cam->backgroundColor;
    } else {
        f.skyClear = false;
        f.clearColor = Color::Black();
    }

    // These are set only when a matching component turns up, so the last frame's values must not
    // linger.
    f.hasLight = false;
    f.shadows = false;
    f.tint = false;
    // Maps a mesh and material to a position in f.opaque. A position stays right when the vector
    // grows, where a pointer would not.
    std::map<std::pair<const Mesh*, const Material*>, size_t> batchIndex;
    struct Transparent {
        float distance;
        DrawBatch batch;
    };
    std::vector<Transparent> transparent;
    std::vector<StaticItem> staticItems;
    // A running hash over the static objects. Each step xors and then multiplies, so the order in
    // which objects are visited matters too.
    uint64_t signature = 0xcbf29ce484222325ull;
    int objects = 0;
    for (GameObject* go : runtime_.AllObjects()) {
        if (!go->ActiveInHierarchy() || go->IsDestroying()) continue;
        for (const auto& comp : go->Components()) {
            Component* c = comp.get();
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                const Mesh* mesh = mr->GetMesh().get();
                // Renderers with nothing to draw are left out of the object count as well.
                if (!mesh || mesh->indices.empty()) continue;
                ++objects;
                const glm::mat4& m = go->GetTransform().LocalToWorld();
                if (mr->isStatic) {
                    auto mix = [&](uint64_t v) { signature = (signature ^ v) * 0x100000001B3ull; };
                    mix(go->InstanceId());
                    // Takes the transform's version, so a static object may still move, at the
                    // price of baking all static batches again.
                    mix(go->GetTransform().Version());
                    mix(mesh->InstanceId() + mesh->Version());
                    if (mr->materials.empty())
                        staticItems.push_back({mr, mesh, Material::Default().get(), m});
                    for (const auto& matPtr : mr->materials) {
                        const Material* mat = matPtr ? matPtr.get() : Material::Default().get();
                        mix(mat->InstanceId());
                        // Transparent materials are not baked, even on static objects, because
                        // they have to be sorted by distance each frame.
                        if (!mat->IsTransparent()) {
                            staticItems.push_back({mr, mesh, mat, m});
                            continue;
                        }
                        float d = glm::length(glm::vec3(m[3]) - f.cameraPosition);
                        transparent.push_back({d, {mesh, mat, false, mr->receiveShadows, {m}}});
                    }
                    continue;
                }
                if (mr->materials.empty()) {
                    auto key = std::make_pair(mesh, Material::Default().get());
                    // The offered value is the position a new batch is about to get: with two
                    // batches present it is 2. For a known key it is ignored and the old position
                    // comes back.
                    auto [it, added] = batchIndex.try_emplace(key, f.opaque.size());
                    if (added)
                        f.opaque.push_back({mesh, key.second, mr->castShadows, mr->receiveShadows, {}});
                    f.opaque[it->second].instances.push_back(m);
                }
                for (const auto& matPtr : mr->materials) {
                    const Material* mat = matPtr ? matPtr.get() : Material::Default().get();
                    if (mat->IsTransparent()) {
                        // Measured from the camera to the object's origin, not to its nearest
                        // surface.
                        float d = glm::length(glm::vec3(m[3]) - f.cameraPosition);
                        transparent.push_back({d, {mesh, mat, false, mr->receiveShadows, {m}}});
                        continue;
                    }
                    auto key = std::make_pair(mesh, mat);
                    auto [it, added] = batchIndex.try_emplace(key, f.opaque.size());
                    if (added) {
                        f.opaque.push_back(
                            {mesh, mat, mr->castShadows && mat->castShadows, mr->receiveShadows, {}});
                    }
                    f.opaque[it->second].instances.push_back(m);
                }
            } else if (auto* light = dynamic_cast<Light*>(c); light && !f.hasLight) {
                f.hasLight = true;
                // The first active light found wins; later ones fail the hasLight test.
                f.lightDirection = glm::normalize(go->GetTransform().Forward());
                Color lc = light->color;
                f.lightColor = {lc.r * light->intensity, lc.g * light->intensity, lc.b * light->intensity, 1};
                // The shadow box is fitted around the camera's view, so without a camera there are
                // no shadows.
                f.shadows = light->shadows && cam;
                f.shadowStrength = light->shadowStrength;
                f.shadowBias = light->shadowBias;
                // Rounds down to one of three sizes with 512 as the floor: 1500 becomes 1024, and
                // 300 becomes 512.
                f.shadowResolution = light->shadowResolution >= 2048   ? 2048
                                     : light->shadowResolution >= 1024 ? 1024
                                                                       : 512;
                if (cam) {
                    f.lightViewProjection =
                        FitShadow(f.lightDirection, f.cameraPosition, cam->GetTransform().Forward(),
                                  light->shadowDistance, f.shadowResolution);
                }
            } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                sr->AppendTo(f.worldQuads, f);
            } else if (auto* tl = dynamic_cast<TextLabel*>(c)) {
                tl->AppendTo(f.worldQuads, f);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                ps->AppendTo(f.worldQuads, f);
            } else if (auto* bs = dynamic_cast<BlobShadow*>(c)) {
                bs->AppendTo(f.worldQuads);
            } else if (auto* tint = dynamic_cast<ScreenTint*>(c)) {
                // With several active tints the last one visited decides the colour.
                f.tint = true;
                f.tintColor = tint->color;
            }
        }
    }
    UpdateStaticBatches(staticItems, signature ^ staticItems.size());
    for (const StaticBatch& b : staticBatches_) {
        // The vertices are already in world space, so the single instance is the identity matrix.
        f.opaque.push_back({b.mesh.get(), b.material.get(), b.castShadows, b.receiveShadows, {glm::mat4(1)}});
    }
    // Stable, so batches of equal queue keep the order they were gathered in, with the static ones
    // last.
    std::stable_sort(f.opaque.begin(), f.opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return a.material->Queue() < b.material->Queue();
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) {
        // The queue comes first and distance decides only within it, farthest first, so nearer
        // surfaces blend over those behind.
        if (a.batch.material->Queue() != b.batch.material->Queue())
            return a.batch.material->Queue() < b.batch.material->Queue();
        return a.distance > b.distance;
    });
    for (auto& t : transparent) f.transparent.push_back(std::move(t.batch));
    f.lines = std::move(lines_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    lines_.clear();
    f.ui = &ui_;
    stats_ = {};
    stats_.objects = objects;
}

// Bakes the items into one mesh per material and pair of shadow flags. An unchanged signature
// returns at once, unless the list is empty while batches remain.
void Renderer::UpdateStaticBatches(const std::vector<StaticItem>& items, uint64_t signature) {
    if (signature == staticSignature_ && !(items.empty() && !staticBatches_.empty())) return;
    staticSignature_ = signature;
    staticBatches_.clear();
    std::map<std::tuple<const Material*, bool, bool>, size_t> index;
    for (const StaticItem& item : items) {
        bool cast = item.renderer->castShadows && item.material->castShadows;
        auto key = std::make_tuple(item.material, cast, item.renderer->receiveShadows);
        auto [it, added] = index.try_emplace(key, staticBatches_.size());
        if (added) {
            // The item holds only a raw pointer, so the owning pointer is looked up in the
            // renderer's list. Null entries and empty lists were drawn with the default material,
            // which is the fallback here too.
            std::shared_ptr<Material> keep;
            for (const auto& m : item.renderer->materials) {
                if (m.get() == item.material) keep = m;
            }
            if (!keep) keep = Material::Default();
            staticBatches_.push_back({std::make_shared<Mesh>(), keep, cast, item.renderer->receiveShadows});
        }
        Mesh& out = *staticBatches_[it->second].mesh;
        // Each mesh's indices count from 0, so they are shifted by the vertices already present:
        // after a mesh of 24, index 0 becomes 24.
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale,
        // where the plain matrix would tilt them.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.matrix)));
        for (const MeshVertex& v : item.mesh->vertices) {
            out.vertices.push_back({glm::vec3(item.matrix * glm::vec4(v.position, 1)),
                                    glm::normalize(normalMatrix * v.normal), v.uv});
        }
        // A mirrored object (negative scale) turns its triangles inside out: keep them facing out.
        const bool mirrored = glm::determinant(glm::mat3(item.matrix)) < 0;
        const auto& idx = item.mesh->indices;
        // An incomplete triangle at the end of the index list is dropped.
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            out.indices.push_back(base + idx[t]);
            // For a mirrored object the corners 0, 1, 2 are written as 0, 2, 1.
            out.indices.push_back(base + idx[mirrored ? t + 2 : t + 1]);
            out.indices.push_back(base + idx[mirrored ? t + 1 : t + 2]);
        }
    }
    // Marked once, after all items have been appended.
    for (StaticBatch& b : staticBatches_) b.mesh->MarkChanged();
}

// The frame points at ui_ rather than copying it, so the list is cleared only after the backend is
// done. LastFrame therefore shows an empty UI afterwards.
void Renderer::Render() {
    Gather();
    backend_->Render(frame_, stats_);
    ui_.Clear();
}

bool Renderer::WriteScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend_->ReadPixels(rgba, w, h)) {
        Log::Error(Str("screenshot ", file, ": nothing was rendered (no window)"));
        return false;
    }
    // Rows are packed at four bytes per pixel and arrive top row first, as the PNG writer expects.
    if (!stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error(Str("screenshot ", file, ": cannot be written"));
        return false;
    }
    Log::Info(Str("screenshot written to ", file, " (", w, "x", h, ")"));
    return true;
}

}  // namespace engine
