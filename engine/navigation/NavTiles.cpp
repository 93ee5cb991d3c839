/*
 * Owns the Detour mesh and its query, and moves the surfaces' tile buffers in and out of that
 * mesh. Create has to succeed before tiles are added, as it also fixes the tile edge that TileOf
 * divides by. A tile's ref is nonzero exactly while it is in the mesh, and lastRef lets unchanged
 * data return under its old refs. Valid checks serialized tiles before use, and NearestInside
 * finds start points that lie off polygon edges.
 */
#include "engine/navigation/NavTiles.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavRecords.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

NavTiles::~NavTiles() {
    // The query holds a pointer to the mesh, so it is freed first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);  // tile data belongs to NavSurfaceTile, not to the mesh
}

bool NavTiles::Create(float tileEdge) {
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = tileEdge;
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolysPerTile;
    // On failure both objects are freed and set to null, so Mesh() stays null and the next bake
    // can try again. The free functions accept null.
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_, 4096))) {
        Log::Error("Navigation: cannot create the navigation mesh");
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
        mesh_ = nullptr;
        query_ = nullptr;
        return false;
    }
    tileEdge_ = tileEdge;
    world_.Crowd().OnMeshCreated();
    return true;
}

NavTileKey NavTiles::TileOf(const glm::vec3& p) const {
    auto cell = [this](float v) {
        // Rounds down so that negative positions get their own tiles: with an edge of 25.6, 30
        // falls in tile 1 and -0.5 in tile -1. Values are clamped before the cast, since
        // converting an out-of-range double to int is undefined; a non-finite value gives 0.
        const double c = std::floor(static_cast<double>(v) / tileEdge_);
        return static_cast<int>(std::isfinite(c) ? std::clamp(c, -1e6, 1e6) : 0.0);
    };
    return {cell(p.x), cell(p.z)};
}

void NavTiles::Remove(NavSurfaceTile& t) {
    if (!t.ref) return;
    mesh_->removeTile(t.ref, nullptr, nullptr);
    // Kept so that Add can restore the same refs, which keeps polygon refs held elsewhere valid
    // after a surface is switched off and on.
    t.lastRef = t.ref;
    t.ref = 0;
    changed_ = true;
}

void NavTiles::Add(const NavSurfaceState& s, NavSurfaceTile& t) {
    if (t.ref || t.current.empty()) return;
    auto* header = reinterpret_cast<dtMeshHeader*>(t.current.data());
    if (header->polyCount > kMaxPolysPerTile) {
        Log::WarningOnce(Str("navtile", s.name),
                         Str("NavMeshSurface '", s.name, "': a tile has ", header->polyCount,
                             " polygons (at most ", kMaxPolysPerTile, "); use a smaller tile size"));
        return;
    }
    dtTileRef ref = 0;
    // Flag 0 leaves the buffer owned by the tile record, so current must not be resized or freed
    // while ref is set. If the old ref cannot be restored, for instance because its slot is taken,
    // the tile is added under a new one.
    dtStatus st = mesh_->addTile(t.current.data(), static_cast<int>(t.current.size()), 0, t.lastRef, &ref);
    if (dtStatusFailed(st) && t.lastRef)
        st = mesh_->addTile(t.current.data(), static_cast<int>(t.current.size()), 0, 0, &ref);
    if (dtStatusFailed(st)) {
        Log::WarningOnce(Str("navadd", s.name),
                         Str("NavMeshSurface '", s.name, "': a tile could not be added (",
                             st & DT_STATUS_DETAIL_MASK, ")"));
        return;
    }
    t.ref = ref;
    t.lastRef = 0;
    changed_ = true;
}

void NavTiles::Replace(const NavSurfaceState& s, NavSurfaceTile& t, const std::vector<uint8_t>& data) {
    // Remove comes first because the mesh still reads the old buffer, which the assignment below
    // overwrites.
    Remove(t);
    t.lastRef = 0;  // different data: old refs must not come back to life
    t.current = data;
    if (s.wantActive) Add(s, t);
}

bool NavTiles::Valid(const std::vector<uint8_t>& data, int x, int y) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    auto* h = reinterpret_cast<const dtMeshHeader*>(data.data());
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION || h->x != x || h->y != y)
        return false;
    // Each block is padded to 4 bytes, as in Detour's own layout. A negative or huge count returns
    // a size no real buffer has, so the comparison fails and the int product cannot overflow.
    auto part = [](size_t size, int count) -> size_t {
        if (count < 0 || count > (1 << 24)) return size_t(1) << 40;
        return static_cast<size_t>(dtAlign4(static_cast<int>(size) * count));
    };
    const size_t expected = part(sizeof(dtMeshHeader), 1) + part(sizeof(float) * 3, h->vertCount) +
                            part(sizeof(dtPoly), h->polyCount) + part(sizeof(dtLink), h->maxLinkCount) +
                            part(sizeof(dtPolyDetail), h->detailMeshCount) +
                            part(sizeof(float) * 3, h->detailVertCount) + part(4, h->detailTriCount) +
                            part(sizeof(dtBVNode), h->bvNodeCount) +
                            part(sizeof(dtOffMeshConnection), h->offMeshConCount);
    return expected == data.size();
}

uint64_t NavTiles::NearestInside(const dtNavMeshQuery& query, const glm::vec3& point, const glm::vec3& ext,
                                 const dtQueryFilter* filter, glm::vec3& out) {
    static_assert(sizeof(dtPolyRef) <= sizeof(uint64_t));
    dtPolyRef ref = 0;
    bool over = false;
    float nearest[3];
    query.findNearestPoly(&point.x, &ext.x, filter, &ref, nearest, &over);
    if (!ref) return 0;
    out = {nearest[0], nearest[1], nearest[2]};
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(query.getAttachedNavMesh()->getTileAndPolyByRef(ref, &tile, &poly)) ||
        !poly->vertCount)
        return ref;
    float v[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&v[i * 3], &tile->verts[poly->verts[i] * 3]);
    // A point strictly inside a ground polygon needs no change; the rest is for points on or just
    // past an edge.
    if (poly->getType() == DT_POLYTYPE_GROUND && dtPointInPolygon(nearest, v, poly->vertCount)) return ref;
    glm::vec2 centre(0);
    for (int i = 0; i < poly->vertCount; ++i) centre += glm::vec2(v[i * 3], v[i * 3 + 2]);
    centre /= static_cast<float>(poly->vertCount);
    const glm::vec2 flat(out.x, out.z);
    const float d = glm::distance(centre, flat);
    if (d <= 0) return ref;
    constexpr float kInset = 0.001f;  // [m]
    // Moves the point 1 mm towards the centre, or half the way if the centre is closer than 2 mm,
    // so it never passes it. At distance 0.001 the step is 0.0005.
    const glm::vec2 in = flat + (centre - flat) * (std::min(kInset, d * 0.5f) / d);
    float p[3] = {in.x, out.y, in.y}, h = out.y;
    // The sideways step can change the ground height on a slope, so it is read again.
    if (dtStatusSucceed(query.getPolyHeight(ref, p, &h))) p[1] = h;
    out = {p[0], p[1], p[2]};
    return ref;
}

}  // namespace engine
