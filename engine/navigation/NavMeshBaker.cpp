/*
 * Turns triangles into Detour tile blobs through Recast's voxel pipeline. TileBounds gives the box
 * a tile reads, TrianglesIn picks the triangles touching a box, and BuildTile voxelizes such a
 * list, carves and erodes it, then packs polygons and links into one byte vector. BuildTile keeps
 * its working data in locals, so ParallelFor can run many tiles at once. Settings should pass
 * through Sanitized first, because the later steps divide by the cell sizes unchecked.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace engine {

namespace {

// The finite test has to come first: std::clamp hands NaN straight back. Infinity also becomes the
// fallback, not the nearest limit.
float Usable(float v, float fallback, float lo, float hi) {
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// Recast's objects must go back through its own free functions. Holding them in RcPtr lets
// BuildTile return early at each step without leaking.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// Makes every span outside the bounds unwalkable, so a surface only claims ground inside them
// while geometry next to them still blocks.
void ClipToBounds(rcHeightfield& hf, const glm::vec3& bmin, const glm::vec3& bmax) {
    for (int z = 0; z < hf.height; ++z) {
        for (int x = 0; x < hf.width; ++x) {
            // The column is judged by its centre: with an origin of 0 and 0.3 cells, x = 2 tests
            // 0.75.
            const float wx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
            const float wz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
            const bool outsideColumn = wx < bmin.x || wx > bmax.x || wz < bmin.z || wz > bmax.z;
            for (rcSpan* s = hf.spans[x + z * hf.width]; s; s = s->next) {
                // Span heights count cells above the field's floor; smax is the surface an agent
                // would stand on.
                const float top = hf.bmin[1] + static_cast<float>(s->smax) * hf.ch;
                if (outsideColumn || top < bmin.y || top > bmax.y) s->area = RC_NULL_AREA;
            }
        }
    }
}

}  // namespace

// The order matters: the cell height falls back on the cleaned cell size, the agent height's lower
// limit on the cell height, and the step's upper limit on the agent height.
NavBakeConfig NavBakeConfig::Sanitized() const {
    NavBakeConfig c;
    c.cellSize = Usable(cellSize, 0.3f, 0.05f, 2.0f);
    // Two thirds of the cell size is used only when the given height is not finite: 0.3 gives 0.2.
    c.cellHeight = Usable(cellHeight, c.cellSize * 2 / 3, 0.02f, 2.0f);
    c.agentRadius = Usable(agentRadius, 0.5f, 0.0f, 10.0f);
    c.agentHeight = Usable(agentHeight, 2.0f, c.cellHeight * 3, 50.0f);
    c.maxSlope = Usable(maxSlope, 45.0f, 0.0f, 89.0f);
    c.stepHeight = Usable(stepHeight, 0.4f, 0.0f, c.agentHeight);
    c.tileSize = std::clamp(tileSize, 16, 1024);
    return c;
}

// tileSize is cast to float so the hashed array has one element type and no padding bytes. A new
// setting that changes the bake must be added here, or different configs hash alike.
uint64_t NavBakeConfig::Hash() const {
    const float values[] = {
        agentRadius, agentHeight, maxSlope, stepHeight, cellSize, cellHeight, static_cast<float>(tileSize)};
    return NavHashBytes(values, sizeof(values));
}

void NavMeshBaker::TileBounds(const NavBakeConfig& config, float tileWorld, int tx, int ty, glm::vec3& bmin,
                              glm::vec3& bmax, bool withBorder) {
    // Must match the border BuildTile gives Recast. A radius of 0.5 with 0.3 cells is 2 cells,
    // plus 3 makes 5, so the box grows by 1.5 on each side.
    const int walkableRadius = static_cast<int>(std::ceil(config.agentRadius / config.cellSize));
    const float border = withBorder ? static_cast<float>(walkableRadius + 3) * config.cellSize : 0.0f;
    // Height is left open here; BuildTile takes the real range from the triangles.
    bmin = glm::vec3(static_cast<float>(tx) * tileWorld - border, -1e30f,
                     static_cast<float>(ty) * tileWorld - border);
    bmax = glm::vec3(static_cast<float>(tx + 1) * tileWorld + border, 1e30f,
                     static_cast<float>(ty + 1) * tileWorld + border);
}

std::vector<int> NavMeshBaker::TrianglesIn(const NavGeometry& geometry, const glm::vec3& bmin,
                                           const glm::vec3& bmax) {
    std::vector<int> out;
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    for (size_t t = 0; t < geometry.TriangleCount(); ++t) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* p = &v[static_cast<size_t>(idx[t * 3 + k]) * 3];
            minX = std::min(minX, p[0]);
            maxX = std::max(maxX, p[0]);
            minZ = std::min(minZ, p[2]);
            maxZ = std::max(maxZ, p[2]);
        }
        // Compares bounding boxes, edges included, so a slanted triangle may be listed without
        // reaching the box. That costs a little time but doesn't change the voxels.
        if (maxX < bmin.x || minX > bmax.x || maxZ < bmin.z || minZ > bmax.z) continue;
        out.push_back(static_cast<int>(t));
    }
    return out;
}

std::vector<uint8_t> NavMeshBaker::BuildTile(const TileInput& in) {
    const NavBakeConfig& c = in.config;
    const NavGeometry& geo = *in.geometry;
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = c.cellSize;
    cfg.ch = c.cellHeight;
    cfg.walkableSlopeAngle = c.maxSlope;
    // Each rounding goes against the agent: headroom and radius up, step down. With 0.2 high
    // cells, a step of 0.5 becomes 2 cells, not 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(c.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(c.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(c.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Islands of at least a quarter of a square metre (after erosion) stay: a parkour course is
    // made of small pads and pillar tops. A count of cells would depend on the cell size.
    cfg.minRegionArea = std::max(1, static_cast<int>(std::round(0.25f / (cfg.cs * cfg.cs))));
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    // Derived from the world edge, not config.tileSize, so surfaces with different cell sizes fit
    // one grid: an edge of 19.2 is 64 cells at 0.3 and 96 at 0.2.
    cfg.tileSize = static_cast<int>(std::round(in.tileWorld / cfg.cs));
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    if (in.triangles.empty()) return {};
    // Vertical range: the triangles touching the tile, clipped to the surface bounds.
    float yMin = 1e30f, yMax = -1e30f;
    const auto& verts = geo.Vertices();
    const auto& idx = geo.Indices();
    for (int t : in.triangles) {
        for (int k = 0; k < 3; ++k) {
            float y = verts[static_cast<size_t>(idx[static_cast<size_t>(t) * 3 + k]) * 3 + 1];
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    }
    // Only the range shrinks here; ClipToBounds later does the exact test per span.
    if (in.clipped) {
        yMin = std::max(yMin, in.clipMin.y);
        yMax = std::min(yMax, in.clipMax.y);
    }
    // The agent height on top keeps geometry just above the bounds in the field, where it can
    // still take away headroom.
    yMin -= c.cellHeight;
    yMax += c.agentHeight;
    // Happens when the geometry misses the bounds: triangles at 0 to 1 with bounds at 10 to 20
    // give 9.8 to 3 for the default agent.
    if (yMax <= yMin) return {};

    glm::vec3 bmin, bmax;
    TileBounds(c, in.tileWorld, in.tileX, in.tileY, bmin, bmax, true);
    cfg.bmin[0] = bmin.x;
    cfg.bmin[1] = yMin;
    cfg.bmin[2] = bmin.z;
    cfg.bmax[0] = bmax.x;
    cfg.bmax[1] = yMax;
    cfg.bmax[2] = bmax.z;

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};

    // Walkable: facing up within the slope (counter-clockwise seen from above), inside the bounds.
    const float walkableY = std::cos(c.maxSlope / 180.0f * 3.14159265f);
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(in.triangles.size() * 3);
    areas.reserve(in.triangles.size());
    for (int t : in.triangles) {
        const size_t base = static_cast<size_t>(t) * 3;
        const float* a = &verts[static_cast<size_t>(idx[base]) * 3];
        const float* b = &verts[static_cast<size_t>(idx[base + 1]) * 3];
        const float* d = &verts[static_cast<size_t>(idx[base + 2]) * 3];
        // With counter-clockwise corners seen from above, this cross product points up.
        glm::vec3 n = glm::cross(glm::vec3(b[0] - a[0], b[1] - a[1], b[2] - a[2]),
                                 glm::vec3(d[0] - a[0], d[1] - a[1], d[2] - a[2]));
        float len = glm::length(n);
        int area = geo.Areas()[static_cast<size_t>(t)];
        // The length test guards the division, so degenerate triangles are unwalkable. For 45
        // degrees the upward part of the unit normal must exceed about 0.707.
        bool walkable = area >= 0 && len > 1e-12f && n.y / len > walkableY;
        // Unwalkable triangles go in too, since they must still block.
        tris.insert(tris.end(), {idx[base], idx[base + 1], idx[base + 2]});
        // Shifted by one because RC_NULL_AREA is 0: area 0 is stored as 1, area 14 as 15. The
        // flags loop below undoes the shift.
        areas.push_back(walkable ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA);
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return {};
    if (in.clipped) ClipToBounds(*solid, in.clipMin, in.clipMax);
    // Makes low obstacles within step height walkable. It must run before the ledge filter, whose
    // result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field holds all that the later steps need, so the larger one is freed early.
    solid.reset();

    // Carving before erosion, so the agent radius is kept clear around each obstacle too.
    for (const NavCarve& carve : in.carves) {
        if (carve.cylinder) {
            // The bottom comes from yMin, not base.y.
            const float pos[3] = {carve.base.x, carve.yMin, carve.base.z};
            rcMarkCylinderArea(&ctx, pos, carve.radius, carve.yMax - carve.yMin, RC_NULL_AREA, *chf);
        } else if (carve.hull.size() >= 3) {
            std::vector<float> hull;
            // The footprint is 2D, so p.y is world z.
            for (const auto& p : carve.hull) hull.insert(hull.end(), {p.x, carve.yMin, p.y});
            rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(carve.hull.size()), carve.yMin,
                                 carve.yMax, RC_NULL_AREA, *chf);
        }
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // The region step grows its regions from this distance field, so it must exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    // Border cells take part in the steps above but get no polygons; they make neighbouring tiles
    // agree along their shared edge.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
    if (cset->nconts == 0) return {};
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Samples heights from the compact field, which is why that is released only afterwards.
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    chf.reset();
    cset.reset();
    // Vertex indices are 16 bits wide and 0xffff marks an unused slot, so a tile with that many
    // vertices can't be stored.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return {};

    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = pmesh->areas[i];
        // Area 1 gives bit 0 and area 15 gives bit 14, leaving bit 15 for kDisabledFlag. Other
        // values get no flag, so no include mask matches them.
        pmesh->flags[i] = area >= 1 && area <= 15 ? static_cast<unsigned short>(1u << (area - 1)) : 0;
    }

    // Links starting inside this tile (not its border), lifted a little so that their start sits
    // within the tile's height range even where the detail mesh floats above the floor.
    std::vector<float> conVerts, conRad;
    std::vector<unsigned char> conDir, conArea;
    std::vector<unsigned short> conFlags;
    std::vector<unsigned int> conId;
    glm::vec3 inner0, inner1;
    TileBounds(c, in.tileWorld, in.tileX, in.tileY, inner0, inner1, false);
    for (const NavLinkDesc& l : in.links) {
        // Half-open on both axes, so a start exactly on a shared edge belongs to one tile and
        // isn't baked twice. The end may lie in another tile.
        if (l.start.x < inner0.x || l.start.x >= inner1.x || l.start.z < inner0.z || l.start.z >= inner1.z)
            continue;
        conVerts.insert(conVerts.end(), {l.start.x, l.start.y + c.cellHeight, l.start.z, l.end.x,
                                         l.end.y + c.cellHeight, l.end.z});
        conRad.push_back(l.radius);
        conDir.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        conArea.push_back(l.polyArea);
        conFlags.push_back(l.polyFlags);
        conId.push_back(l.userId);
    }

    // Holds only pointers into the meshes and link vectors, which must outlive the
    // dtCreateNavMeshData call.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.offMeshConVerts = conVerts.data();
    params.offMeshConRad = conRad.data();
    params.offMeshConDir = conDir.data();
    params.offMeshConAreas = conArea.data();
    params.offMeshConFlags = conFlags.data();
    params.offMeshConUserID = conId.data();
    params.offMeshConCount = static_cast<int>(conId.size());
    params.walkableHeight = c.agentHeight;
    params.walkableRadius = c.agentRadius;
    // Written back from whole cells, so queries use the same step the filters used: 0.5 with 0.2
    // cells is stored as 0.4.
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = in.tileX;
    params.tileY = in.tileY;
    params.tileLayer = in.layer;
    // Recast has already trimmed the border from the mesh bounds, so these differ from cfg.bmin
    // and cfg.bmax.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    std::vector<uint8_t> out(data, data + size);
    // The blob came from Detour's allocator and must return to it.
    dtFree(data);
    return out;
}

// Blocks until all calls are done. Indices may run in any order and at the same time, so fn must
// not write shared data without its own locking.
void NavMeshBaker::ParallelFor(int count, const std::function<void(int)>& fn, int threads) {
    if (count <= 0) return;
    // hardware_concurrency may report 0, hence the minimum of one.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, count);
    if (threads == 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // Each worker draws the next free index, so slow tiles don't hold up a fixed share of
            // the work. The counter ends above count, which is harmless.
            for (int i = next++; i < count; i = next++) fn(i);
        });
    }
    // The workers hold references to locals, so they must finish before this returns.
    for (auto& th : pool) th.join();
}

}  // namespace engine
