/*
 * Collects the registered components into one RenderFrame per drawn frame and hands it to the
 * backend. Gather takes environment, camera and light first, because GatherMeshes culls with their
 * matrices and the quad components face the camera. Static opaque meshes are merged into
 * world-space chunks that are rebuilt when a signature over their sources changes; moving ones are
 * batched anew each frame. Lines and UI quads pile up between frames and are emptied by Render,
 * drawn or not.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenTint.h"
#include "engine/render/SpriteRenderer.h"
#include "stb_image_write.h"

namespace engine {

namespace {

}  // namespace

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullRenderBackend>()) {}
Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    // Null without a Runtime, or when the Runtime has no Renderer.
    return Runtime::Exists() ? Runtime::Current().Get<Renderer>() : nullptr;
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null backend is replaced by the null one, so Render and WriteScreenshot can use backend_
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void Renderer::Register(MeshRenderer& c) {
    // The lists store the component's address, so each Register needs its Unregister before the
    // component goes away.
    renderers_.Add(&c);
}
void Renderer::Unregister(MeshRenderer& c) {
    renderers_.Remove(&c);
}
void Renderer::Register(Light& c) {
    lights_.Add(&c);
}
void Renderer::Unregister(Light& c) {
    lights_.Remove(&c);
}
void Renderer::Register(Camera& c) {
    cameras_.Add(&c);
}
void Renderer::Unregister(Camera& c) {
    cameras_.Remove(&c);
}
void Renderer::Register(RenderSettings& c) {
    settings_.Add(&c);
}
void Renderer::Unregister(RenderSettings& c) {
    settings_.Remove(&c);
}
void Renderer::Register(ScreenTint& c) {
    tints_.Add(&c);
}
void Renderer::Unregister(ScreenTint& c) {
    tints_.Remove(&c);
}
void Renderer::Register(QuadRenderer& c) {
    quads_.Add(&c);
}
void Renderer::Unregister(QuadRenderer& c) {
    quads_.Remove(&c);
}

void Renderer::DrawLine(const glm::vec3& a, const glm::vec3& b, const Color& color) {
    glm::vec4 c(color.r, color.g, color.b, color.a);
    lines_.push_back({a, c});
    lines_.push_back({b, c});
}

const RenderSettings* Renderer::Environment() {
    // The chosen settings stay in use while they are live, so enabling another RenderSettings does
    // not switch the look midway. Once they are gone, the first registered one takes over; null
    // means none, and Gather falls back to the defaults.
    if (RenderSettings* kept = environment_.Get(); kept && kept->IsLive()) return kept;
    RenderSettings* first = settings_.First();
    environment_ = Ref<RenderSettings>(first);
    return first;
}

// The light's view: orthographic, around the part of the world the camera sees. Its centre stays
// put (snapped to whole texels, so shadow edges do not crawl) until the camera has moved a quarter
// of the box away, and the box is that much larger than the area it must cover: a moving camera
// redraws the shadow map a few times a second instead of every frame.
glm::mat4 Renderer::FitShadow(const glm::vec3& lightDir, const glm::vec3& camPos, const glm::vec3& camForward,
                              float distance, int resolution) {
    // The box is centred half the shadow distance ahead of the camera. With reuse on, a distance
    // of 40 gives radius 20, margin 5 and half 25, so the box is 50 wide.
    const float radius = distance * 0.5f;
    const float margin = shadowReuse_ ? radius * 0.25f : 0.0f;
    const float half = radius + margin;
    glm::vec3 center = camPos + camForward * radius;
    // A look-at view has no defined roll when its direction is parallel to up, so a nearly
    // vertical light uses the Z axis instead.
    glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The view looks from the world origin and depends on the light direction alone. Centres from
    // different frames are therefore comparable in light space, and moving the box only changes
    // the projection.
    glm::mat4 view = glm::lookAtLH(glm::vec3(0), lightDir, up);
    glm::vec3 c(view * glm::vec4(center, 1));
    ShadowFit& fit = shadowFit_;
    const bool same = fit.valid && fit.lightDir == lightDir && fit.half == half && fit.resolution == resolution;
    // As long as the wanted centre is within the margin of the kept one on each axis, the enlarged
    // box still covers the full radius around it. With reuse off the margin is zero and the fit is
    // redone each time.
    if (!same || !shadowReuse_ || glm::any(glm::greaterThan(glm::abs(c - fit.center), glm::vec3(margin)))) {
        float texel = 2 * half / static_cast<float>(resolution);
        // Only x and y are snapped, since they lie on the texel grid; z is depth. With a texel of
        // 0.05, x = 1.23 becomes 1.20.
        fit = {true, lightDir, {std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel, c.z}, half,
               resolution};
    }
    const glm::vec3 k = fit.center;
    // The depth range reaches four half-sizes both ways, so casters well outside the covered area
    // towards the light still land in the map.
    glm::mat4 proj = glm::orthoLH_NO(k.x - half, k.x + half, k.y - half, k.y + half, k.z - half * 4, k.z + half * 4);
    return proj * view;
}

int Renderer::DecorationLayer() {
    // -2 marks a layer not looked up yet; the answer is then kept, sparing a name lookup per
    // frame.
    if (decorationLayer_ == -2) decorationLayer_ = runtime_.GetResources().NameToLayer("Decoration");
    return decorationLayer_;
}

float Renderer::DecorationDistance(const RenderSettings& env, const Camera* cam) const {
    if (env.decorationDistance > 0) return env.decorationDistance;
    // Where the fog hides 95% of what is behind it: exp(-(d·density)²) = 0.05.
    if (env.fog && env.fogDensity > 0) return 1.7308f / env.fogDensity;
    // Without a camera the huge value works as no limit.
    return cam ? cam->farClip : 1e30f;
}

void Renderer::Gather() {
    RenderFrame& f = frame_;
    f.width = Screen::Width();
    f.height = Screen::Height();
    f.opaque.clear();
    f.transparent.clear();
    f.shadowCasters.clear();
    f.instances.clear();
    f.worldQuads.Clear();
    f.instancing = instancing_;
    stats_ = {};

    static const RenderSettings defaults;
    const RenderSettings* env = Environment();
    // With no settings registered, the member initialisers of a plain RenderSettings supply the
    // look.
    if (!env) env = &defaults;
    f.skyTop = env->skyTop;
    f.skyHorizon = env->skyHorizon;
    f.skyGround = env->skyGround;
    f.ambientSky = env->ambientSky;
    f.ambientGround = env->ambientGround;
    f.fogColor = env->fogColor;
    // The frame has no fog switch; zero density stands for fog off.
    f.fogDensity = env->fog ? env->fogDensity : 0;

    Camera* cam = Camera::Main();
    f.hasCamera = cam != nullptr;
    if (cam) {
        f.view = cam->ViewMatrix();
        f.projection = cam->ProjectionMatrix(static_cast<float>(f.width) / f.height);
        f.cameraPosition = cam->GetTransform().Position();
        f.skyClear = cam->clear == CameraClear::Sky;
        f.clearColor = cam->backgroundColor;
    } else {
        f.skyClear = false;
        f.clearColor = Color::Black();
    }

    f.hasLight = false;
    f.shadows = false;
    if (Light* light = lights_.First()) {
        f.hasLight = true;
        f.lightDirection = glm::normalize(light->GetTransform().Forward());
        Color lc = light->color;
        f.lightColor = {lc.r * light->intensity, lc.g * light->intensity, lc.b * light->intensity, 1};
        // Shadows need a camera because the light's box is fitted around its view.
        f.shadows = light->shadows && cam;
        f.shadowStrength = light->shadowStrength;
        f.shadowBias = light->shadowBias;
        // Rounds down to one of three sizes: 1500 becomes 1024, and anything below 1024 becomes
        // 512.
        f.shadowResolution = light->shadowResolution >= 2048   ? 2048
                             : light->shadowResolution >= 1024 ? 1024
                                                               : 512;
        if (cam) {
            f.lightViewProjection = FitShadow(f.lightDirection, f.cameraPosition,
                                              cam->GetTransform().Forward(), light->shadowDistance,
                                              f.shadowResolution);
        }
    }

    // Must be set before GatherMeshes, which reads it for the decoration tests.
    decorationDistance_ = DecorationDistance(*env, cam);
    GatherMeshes(cam);

    // Runs after the camera block, since AppendTo may take the billboard axes from the frame.
    quads_.ForEach([&](QuadRenderer& q) { q.AppendTo(f.worldQuads, f); });
    f.tint = false;
    // Each tint overwrites the one before, so the last one visited wins.
    tints_.ForEach([&](ScreenTint& t) {
        f.tint = true;
        f.tintColor = t.color;
    });
    // Swapping hands over the lines without a copy and returns the previous frame's buffer, which
    // is emptied for reuse.
    f.lines.swap(lines_);
    lines_.clear();
    // The frame only points at ui_, so the UI quads must stay untouched until the backend has
    // drawn.
    f.ui = &ui_;
}

void Renderer::GatherMeshes(const Camera* cam) {
    RenderFrame& f = frame_;
    const bool cull = culling_ && cam;
    const Frustum view(f.projection * f.view);
    const Frustum light(f.lightViewProjection);
    const float decoDistance = decorationDistance_;

    // Computed each frame from ids and versions, which is far cheaper than merging the vertices
    // again.
    const uint64_t signature = StaticSignature();
    if (signature != staticSignature_) {
        staticSignature_ = signature;
        RebuildStaticBatches();
    }

    opaque_.Begin();
    shadow_.Begin();
    transparent_.clear();
    static const glm::mat4 identity(1);
    int objects = 0, culled = 0;
    // One test per static chunk.
    for (const StaticBatch& b : staticBatches_) {
        const bool near = !b.decoration || b.bounds.DistanceTo(f.cameraPosition) <= decoDistance;
        const bool seen = near && (!cull || view.Intersects(b.bounds));
        if (seen) {
            // Chunk vertices are already in world space, hence the identity matrix.
            opaque_.Add(b.mesh.get(), b.material.get(), b.castShadows, b.receiveShadows, &identity,
                        b.bounds.DistanceTo(f.cameraPosition));
        } else {
            ++culled;
        }
        // Casters are tested against the light's box, not the camera's view: something behind the
        // camera can still throw a shadow into the picture. Decoration beyond its distance casts
        // none.
        if (f.shadows && b.castShadows && near && (!cull || light.Intersects(b.bounds)))
            shadow_.Add(b.mesh.get(), b.material.get(), true, b.receiveShadows, &identity);
    }
    uint32_t order = 0;
    auto drawTransparent = [&](const MeshRenderer& mr, const Mesh* mesh, const Material* mat) {
        const glm::mat4& m = mr.GetTransform().LocalToWorld();
        float d = glm::length(glm::vec3(m[3]) - f.cameraPosition);
        // The order value is also the index of the matrix pushed on the next line, so the two
        // lists must grow together. It still finds the matrix after sorting has moved the entry.
        transparent_.push_back({d, order++, {mesh, mat, false, mr.receiveShadows, 0, 1}});
        transparentMatrices_.push_back(&m);
    };
    for (const auto& [mr, mat] : staticTransparent_) {
        // Needs no null check: RebuildStaticBatches lists only renderers with a non-empty mesh,
        // and losing the mesh or unregistering changes the signature, which triggers a rebuild
        // above.
        const Mesh* mesh = mr->GetMesh().get();
        const Bounds box =
            Bounds{mesh->BoundsMin(), mesh->BoundsMax()}.Transformed(mr->GetTransform().LocalToWorld());
        const bool near = !mr->IsDecoration() || box.DistanceTo(f.cameraPosition) <= decoDistance;
        if (near && (!cull || view.Intersects(box))) drawTransparent(*mr, mesh, mat);
    }
    for (MeshRenderer* mr : renderers_.Items()) {
        if (!mr) continue;
        const Mesh* mesh = mr->GetMesh().get();
        if (!mesh || mesh->indices.empty()) continue;
        ++objects;
        // Static objects are counted, but were already drawn from the chunks and lists above.
        if (mr->isStatic) continue;
        const glm::mat4& m = mr->GetTransform().LocalToWorld();
        bool seen = true, shadowed = f.shadows && mr->castShadows;
        // The box is transformed only if a test needs it; with neither culling nor decoration the
        // object counts as seen.
        if (cull || mr->IsDecoration()) {
            const Bounds box = Bounds{mesh->BoundsMin(), mesh->BoundsMax()}.Transformed(m);
            const bool near = !mr->IsDecoration() || box.DistanceTo(f.cameraPosition) <= decoDistance;
            seen = near && (!cull || view.Intersects(box));
            shadowed = shadowed && near && (!cull || light.Intersects(box));
        }
        if (!seen) ++culled;
        // An unseen object goes on if its shadow may be visible.
        if (!seen && !shadowed) continue;
        auto draw = [&](const Material* mat, bool casts) {
            // Transparent materials go to the sorted list and never to the shadow pass.
            if (mat->IsTransparent()) {
                if (seen) drawTransparent(*mr, mesh, mat);
                return;
            }
            if (seen)
                opaque_.Add(mesh, mat, casts, mr->receiveShadows, &m, glm::length(glm::vec3(m[3]) - f.cameraPosition));
            if (shadowed && casts) shadow_.Add(mesh, mat, true, mr->receiveShadows, &m);
        };
        if (mr->materials.empty()) draw(Material::Default().get(), mr->castShadows);
        // Each material draws the whole mesh once; a null entry uses the default material.
        for (const auto& matPtr : mr->materials) {
            const Material* mat = matPtr ? matPtr.get() : Material::Default().get();
            draw(mat, mr->castShadows && mat->castShadows);
        }
    }
    // The batches refer to matrices by index into the shared instances, so later appends and the
    // sort below leave them valid.
    opaque_.Finish(f.opaque, f.instances);
    // Front to back within a queue, so that hidden surfaces fail the depth test before shading
    // (what a software rasteriser spends most of its time on).
    std::sort(f.opaque.begin(), f.opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.material->Queue() != b.material->Queue()) return a.material->Queue() < b.material->Queue();
        if (a.distance != b.distance) return a.distance < b.distance;
        // std::sort does not preserve the order of equal elements, so the first index settles ties
        // the same way each frame.
        return a.first < b.first;
    });
    // Back to front within a queue; ties keep the gathering order.
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        if (a.batch.material->Queue() != b.batch.material->Queue())
            return a.batch.material->Queue() < b.batch.material->Queue();
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    for (Transparent& t : transparent_) {
        // Matrices are appended after sorting, one per batch, so they lie in drawing order.
        t.batch.first = static_cast<uint32_t>(f.instances.size());
        f.instances.push_back(*transparentMatrices_[t.order]);
        f.transparent.push_back(t.batch);
    }
    transparentMatrices_.clear();
    if (f.shadows) {
        shadow_.Finish(f.shadowCasters, f.instances);
        // Hashes the light's matrix, the resolution and each caster's mesh and matrices. The
        // mixing depends on order, so reordered casters also give a new value.
        uint64_t h = 0xcbf29ce484222325ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
        auto mixBytes = [&](const void* data, size_t bytes) {
            const auto* p = static_cast<const unsigned char*>(data);
            // Reads whole 8-byte words only. A mat4 of floats has 64 bytes, so nothing is left
            // over.
            for (size_t i = 0; i + 8 <= bytes; i += 8) {
                uint64_t v;
                std::memcpy(&v, p + i, 8);
                mix(v);
            }
        };
        mixBytes(&f.lightViewProjection, sizeof(glm::mat4));
        mix(static_cast<uint64_t>(f.shadowResolution));
        for (const DrawBatch& b : f.shadowCasters) {
            mix(b.mesh->InstanceId());
            mix(b.mesh->Version());
            mixBytes(f.instances.data() + b.first, b.count * sizeof(glm::mat4));
        }
        f.shadowSignature = h;
    }
    stats_.objects = objects;
    stats_.culled = culled;
}

uint64_t Renderer::StaticSignature() const {
    uint64_t signature = 0xcbf29ce484222325ull;
    auto mix = [&](uint64_t v) { signature = (signature ^ v) * 0x100000001B3ull; };
    uint64_t count = 0;
    for (const MeshRenderer* mr : renderers_.Items()) {
        // The same filter as in RebuildStaticBatches, so what the signature covers matches what
        // gets merged.
        if (!mr || !mr->isStatic) continue;
        const Mesh* mesh = mr->GetMesh().get();
        if (!mesh || mesh->indices.empty()) continue;
        ++count;
        mix(mr->InstanceId());
        mix(mr->GetTransform().Version());
        mix(mesh->InstanceId() + mesh->Version());
        for (const auto& m : mr->materials) mix(m ? m->InstanceId() : 0);
        // Packs both flags into one number: casting adds 1, receiving adds 2.
        mix(static_cast<uint64_t>(mr->castShadows) | static_cast<uint64_t>(mr->receiveShadows) << 1);
    }
    return signature ^ count;
}

void Renderer::RebuildStaticBatches() {
    staticBatches_.clear();
    staticTransparent_.clear();
    // Triangles may share a chunk only if one draw can serve them all: same material, same flags
    // and same ground cell, which keeps chunks small enough to cull.
    struct Key {
        const Material* material;
        bool cast, receive, decoration;
        int cellX, cellZ;
        bool operator<(const Key& o) const {
            return std::tie(material, cast, receive, decoration, cellX, cellZ) <
                   std::tie(o.material, o.cast, o.receive, o.decoration, o.cellX, o.cellZ);
        }
    };
    std::map<Key, size_t> index;
    for (const MeshRenderer* mr : renderers_.Items()) {
        if (!mr || !mr->isStatic) continue;
        const Mesh* mesh = mr->GetMesh().get();
        if (!mesh || mesh->indices.empty()) continue;
        const glm::mat4& matrix = mr->GetTransform().LocalToWorld();
        const Bounds box = Bounds{mesh->BoundsMin(), mesh->BoundsMax()}.Transformed(matrix);
        const glm::vec3 c = box.Center();
        // Floor rather than truncation: a centre at -0.5 chunk sizes falls in cell -1, where
        // truncation would merge it with +0.5 in cell 0. An object is placed whole by its centre,
        // so it may reach past its cell.
        const int cellX = static_cast<int>(std::floor(c.x / kStaticChunkSize));
        const int cellZ = static_cast<int>(std::floor(c.z / kStaticChunkSize));
        const bool deco = mr->IsDecoration();
        auto add = [&](const std::shared_ptr<Material>& keep) {
            const Material* mat = keep.get();
            if (mat->IsTransparent()) {  // drawn one by one, sorted by distance each frame
                staticTransparent_.push_back({mr, mat});
                return;
            }
            bool cast = mr->castShadows && mat->castShadows;
            Key key{mat, cast, mr->receiveShadows, deco, cellX, cellZ};
            // A new key gets the index its batch is about to take, an old one returns its existing
            // index. Indices stay valid when the vector reallocates, where pointers would not.
            auto [it, added] = index.try_emplace(key, staticBatches_.size());
            if (added) {
                StaticBatch b{std::make_shared<Mesh>(), keep, cast, mr->receiveShadows, deco, box};
                staticBatches_.push_back(std::move(b));
            }
            StaticBatch& b = staticBatches_[it->second];
            // Bounds grow with the real boxes, not the cell, so culling also accounts for
            // overhanging parts.
            b.bounds.min = glm::min(b.bounds.min, box.min);
            b.bounds.max = glm::max(b.bounds.max, box.max);
            Mesh& out = *b.mesh;
            // Indices shift by the vertices already merged: after 24 vertices, source index 0
            // becomes 24.
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            // The inverse transpose keeps normals perpendicular to their surfaces under uneven
            // scale; their length changes, hence the normalize below.
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
            for (const MeshVertex& v : mesh->vertices) {
                out.vertices.push_back({glm::vec3(matrix * glm::vec4(v.position, 1)),
                                        glm::normalize(normalMatrix * v.normal), v.uv});
            }
            // A mirrored object (negative scale) turns its triangles inside out: keep them facing out.
            const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
            const auto& idx = mesh->indices;
            // Skips an incomplete triangle at the end. When mirrored, 0, 1, 2 is written as 0, 2,
            // 1.
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                out.indices.push_back(base + idx[t]);
                out.indices.push_back(base + idx[mirrored ? t + 2 : t + 1]);
                out.indices.push_back(base + idx[mirrored ? t + 1 : t + 2]);
            }
        };
        if (mr->materials.empty()) add(Material::Default());
        for (const auto& m : mr->materials) add(m ? m : Material::Default());
    }
    // Waits until all renderers are merged, since a later one can still add to an early chunk.
    for (StaticBatch& b : staticBatches_) b.mesh->MarkChanged();
}

void Renderer::Render() {
    // Headless: nothing is shown, so nothing is gathered (the UI submits nothing either).
    if (runtime_.IsHeadless()) {
        // Emptied here too, or lines submitted without a window would pile up.
        lines_.clear();
        ui_.Clear();
        return;
    }
    Gather();
    backend_->Render(frame_, stats_);
    // Only after the backend has drawn, because the frame points at this list.
    ui_.Clear();
}

bool Renderer::WriteScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend_->ReadPixels(rgba, w, h)) {
        Log::Error(Str("screenshot ", file, ": nothing was rendered (no window)"));
        return false;
    }
    // Rows are tightly packed at 4 bytes per pixel, so a width of 1280 gives a stride of 5120.
    // ReadPixels delivers the top row first, as PNG stores it, so no flip is needed.
    if (!stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error(Str("screenshot ", file, ": cannot be written"));
        return false;
    }
    Log::Info(Str("screenshot written to ", file, " (", w, "x", h, ")"));
    return true;
}

}  // namespace engine
