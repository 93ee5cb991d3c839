#include "engine/navigation/NavWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavQueries.h"

namespace engine {

namespace {

constexpr int kMaxTiles = 4096;         // 12 bits of a polygon ref
constexpr int kMaxPolysPerTile = 1024;  // 10 bits
constexpr int kFirstLinkCostArea = 16;
constexpr int kMaxLinkCostClasses = 48;
constexpr uint64_t kBakeFormat = 3;  // bump when the bake itself changes

using Key = std::pair<int, int>;

bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
glm::vec3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct SurfaceTile {
    std::vector<uint8_t> base;     // baked without obstacles
    std::vector<uint8_t> current;  // the copy Detour uses (it writes into it)
    uint64_t baseLinkHash = 0;
    dtTileRef ref = 0;      // while in the mesh
    dtTileRef lastRef = 0;  // to re-add the same data with the same refs
};

struct SurfaceState {
    NavMeshSurface* comp = nullptr;
    std::string name;
    int layer = 0;
    bool wantActive = true;
    bool needsBake = true;
    NavBakeConfig config;
    NavGeometry geometry;
    bool bounded = false;
    glm::vec3 bmin{0}, bmax{0};
    std::map<Key, SurfaceTile> tiles;
    uint64_t saveHash = 0;  // a fresh bake waiting to be written to the cache
};

struct LinkState {
    NavMeshLink* comp = nullptr;
    std::string name;
    uint32_t userId = 0;
    glm::vec3 start{0}, end{0};
    float width = 0;
    bool bidirectional = true;
    float cost = -1;
    int area = 0;
    bool enabled = false;
    bool warned = false;
    // Where the ends are baked: as authored, or moved onto the nearest polygon when an end fell
    // just outside the tile holding that polygon (Detour only connects an end within its tile).
    glm::vec3 bakedStart{0}, bakedEnd{0};
    bool fixTried = false;
    int64_t addedFrame = -1;  // fields set right after adding are read again during this frame
    std::vector<dtPolyRef> polys;
};

struct ObstacleState {
    NavMeshObstacle* comp = nullptr;
    bool active = false;  // carving into the mesh now
    NavCarve carve;
    glm::vec3 bmin{0}, bmax{0};
    glm::vec3 placedAt{0};
    glm::quat placedRot{1, 0, 0, 0};
    // The fields as last read, to notice edits made after enabling.
    NavObstacleShape shape = NavObstacleShape::Box;
    glm::vec3 center{0}, size{0};
    bool carving = false;
    int64_t addedFrame = -1;
};

}  // namespace

struct NavWorld::Impl {
    Runtime& runtime;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    float tileWorld = 0;
    std::vector<std::unique_ptr<SurfaceState>> surfaces;
    std::vector<std::unique_ptr<LinkState>> links;
    std::vector<std::unique_ptr<ObstacleState>> obstacles;
    std::set<std::pair<SurfaceState*, Key>> dirtyTiles;
    bool tilesChanged = false;
    bool flagsDirty = false;
    bool pendingSurfaces = false;
    bool flushing = false;
    int64_t polledFrame = -1;
    uint64_t version = 0;
    uint64_t announcedVersion = 0;
    float areaCost[64];
    std::vector<float> linkCostClasses;
    int nextLayer = 0;
    std::unique_ptr<NavCrowd> crowd;

    explicit Impl(Runtime& rt) : runtime(rt) { std::fill(std::begin(areaCost), std::end(areaCost), 1.0f); }
    ~Impl() {
        crowd.reset();
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);  // tile data belongs to SurfaceTile, not to the mesh
    }

    SurfaceState* Find(NavMeshSurface& s) {
        for (auto& p : surfaces)
            if (p->comp == &s) return p.get();
        return nullptr;
    }
    LinkState* Find(NavMeshLink& l) {
        for (auto& p : links)
            if (p->comp == &l) return p.get();
        return nullptr;
    }
    ObstacleState* Find(NavMeshObstacle& o) {
        for (auto& p : obstacles)
            if (p->comp == &o) return p.get();
        return nullptr;
    }

    bool CreateMesh(float tileEdge) {
        mesh = dtAllocNavMesh();
        query = dtAllocNavMeshQuery();
        dtNavMeshParams params{};
        params.tileWidth = params.tileHeight = tileEdge;
        params.maxTiles = kMaxTiles;
        params.maxPolys = kMaxPolysPerTile;
        if (!mesh || !query || dtStatusFailed(mesh->init(&params)) ||
            dtStatusFailed(query->init(mesh, 4096))) {
            Log::Error("Navigation: cannot create the navigation mesh");
            dtFreeNavMeshQuery(query);
            dtFreeNavMesh(mesh);
            mesh = nullptr;
            query = nullptr;
            return false;
        }
        tileWorld = tileEdge;
        crowd->OnMeshCreated();
        return true;
    }

    Key TileOf(const glm::vec3& p) const {
        auto cell = [this](float v) {
            const double c = std::floor(static_cast<double>(v) / tileWorld);
            return static_cast<int>(std::isfinite(c) ? std::clamp(c, -1e6, 1e6) : 0.0);
        };
        return {cell(p.x), cell(p.z)};
    }

    // --- links ---------------------------------------------------------------------------
    uint8_t LinkArea(const LinkState& l) {
        if (l.cost > 0 && std::isfinite(l.cost)) {
            auto it = std::find(linkCostClasses.begin(), linkCostClasses.end(), l.cost);
            if (it == linkCostClasses.end()) {
                if (static_cast<int>(linkCostClasses.size()) < kMaxLinkCostClasses) {
                    linkCostClasses.push_back(l.cost);
                    it = linkCostClasses.end() - 1;
                } else {
                    Log::WarningOnce("navlinkcost",
                                     "Navigation: too many different link costs; extra ones use 1");
                    return static_cast<uint8_t>(l.area + 1);
                }
            }
            return static_cast<uint8_t>(kFirstLinkCostArea + (it - linkCostClasses.begin()));
        }
        return static_cast<uint8_t>(l.area + 1);
    }

    NavLinkDesc DescFor(LinkState& l, const NavBakeConfig& c) {
        NavLinkDesc d;
        d.start = l.bakedStart;
        d.end = l.bakedEnd;
        d.radius = std::max(l.width * 0.5f, c.agentRadius + 2 * c.cellSize);
        d.bidirectional = l.bidirectional;
        d.polyArea = LinkArea(l);
        d.polyFlags = static_cast<uint16_t>(1u << l.area);
        d.userId = l.userId;
        return d;
    }

    bool LinkInSurface(const LinkState& l, const SurfaceState& s) const {
        if (!s.bounded) return true;
        const float slack = s.config.agentHeight;
        const glm::vec3& p = l.bakedStart;
        return p.x >= s.bmin.x && p.x <= s.bmax.x && p.z >= s.bmin.z && p.z <= s.bmax.z &&
               p.y >= s.bmin.y - slack && p.y <= s.bmax.y + slack;
    }

    std::vector<NavLinkDesc> LinksInTile(SurfaceState& s, const Key& key) {
        std::vector<NavLinkDesc> out;
        for (auto& l : links) {
            if (!LinkInSurface(*l, s) || TileOf(l->bakedStart) != key) continue;
            out.push_back(DescFor(*l, s.config));
        }
        std::sort(out.begin(), out.end(),
                  [](const NavLinkDesc& a, const NavLinkDesc& b) { return a.userId < b.userId; });
        return out;
    }

    static uint64_t HashLinks(const std::vector<NavLinkDesc>& descs, uint64_t seed = 7) {
        uint64_t h = seed;
        for (const auto& d : descs) {
            const float v[] = {d.start.x, d.start.y, d.start.z, d.end.x, d.end.y, d.end.z, d.radius};
            h = NavHashBytes(v, sizeof(v), h);
            const uint32_t w[] = {d.userId, d.bidirectional ? 1u : 0u, d.polyArea, d.polyFlags};
            h = NavHashBytes(w, sizeof(w), h);
        }
        return h;
    }

    uint32_t MakeUserId(const LinkState& l) const {
        const float v[] = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z, l.width, l.cost};
        uint64_t h = NavHashBytes(v, sizeof(v));
        const int32_t w[] = {l.bidirectional ? 1 : 0, l.area};
        h = NavHashBytes(w, sizeof(w), h);
        uint32_t id = static_cast<uint32_t>(h ^ (h >> 32));
        for (;; ++id) {
            if (id == 0) continue;
            bool taken = false;
            for (auto& o : links) taken = taken || (o.get() != &l && o->userId == id);
            if (!taken) return id;
        }
    }

    // Reads the link's component; true when its placement or fields changed (not just enabled).
    bool ReadLink(LinkState& l) {
        NavMeshLink& c = *l.comp;
        glm::vec3 start = c.WorldStart(), end = c.WorldEnd();
        if (!Finite(start) || !Finite(end)) start = end = glm::vec3(0);
        const float width = std::isfinite(c.width) ? std::max(0.0f, c.width) : 0.0f;
        const int area = std::clamp(c.area, 0, NavGeometry::kMaxArea);
        const float cost = std::isfinite(c.costModifier) ? c.costModifier : -1.0f;
        l.enabled = c.IsActiveAndEnabled();
        l.name = c.GetGameObject().Name();
        bool changed = glm::distance(start, l.start) > 0.01f || glm::distance(end, l.end) > 0.01f ||
                       width != l.width || area != l.area || cost != l.cost ||
                       c.bidirectional != l.bidirectional || l.userId == 0;
        if (changed) {
            l.start = start;
            l.end = end;
            l.width = width;
            l.area = area;
            l.cost = cost;
            l.bidirectional = c.bidirectional;
            l.userId = MakeUserId(l);
            l.bakedStart = start;
            l.bakedEnd = end;
            l.fixTried = false;
            l.warned = false;
        }
        return changed;
    }

    void MarkTilesAround(const glm::vec3& p) {
        if (!mesh) return;
        Key k = TileOf(p);
        for (auto& s : surfaces)
            if (s->tiles.count(k)) dirtyTiles.insert({s.get(), k});
    }

    // --- obstacles -----------------------------------------------------------------------
    void ReadObstacle(ObstacleState& o) {
        NavMeshObstacle& c = *o.comp;
        Transform& t = c.GetTransform();
        o.placedAt = t.Position();
        o.placedRot = t.Rotation();
        o.active = c.IsActiveAndEnabled() && c.carving;
        o.shape = c.shape;
        o.center = c.center;
        o.size = c.size;
        o.carving = c.carving;
        o.carve = c.Carve(o.bmin, o.bmax);
    }

    void MarkTilesTouching(const glm::vec3& bmin, const glm::vec3& bmax) {
        if (!mesh) return;
        for (auto& s : surfaces) {
            const float border =
                (std::ceil(s->config.agentRadius / s->config.cellSize) + 3) * s->config.cellSize;
            Key a = TileOf(bmin - glm::vec3(border)), b = TileOf(bmax + glm::vec3(border));
            for (int x = a.first; x <= b.first; ++x)
                for (int y = a.second; y <= b.second; ++y)
                    if (s->tiles.count({x, y})) dirtyTiles.insert({s.get(), {x, y}});
        }
    }

    std::vector<NavCarve> CarvesForTile(SurfaceState& s, const Key& key) const {
        std::vector<NavCarve> out;
        glm::vec3 tmin, tmax;
        NavMeshBaker::TileBounds(s.config, tileWorld, key.first, key.second, tmin, tmax, true);
        for (auto& o : obstacles) {
            if (!o->active) continue;
            if (o->bmax.x < tmin.x || o->bmin.x > tmax.x || o->bmax.z < tmin.z || o->bmin.z > tmax.z)
                continue;
            out.push_back(o->carve);
        }
        return out;
    }

    // --- tiles ---------------------------------------------------------------------------
    void RemoveFromMesh(SurfaceTile& t) {
        if (!t.ref) return;
        mesh->removeTile(t.ref, nullptr, nullptr);
        t.lastRef = t.ref;
        t.ref = 0;
        tilesChanged = true;
    }

    void AddToMesh(SurfaceState& s, SurfaceTile& t) {
        if (t.ref || t.current.empty()) return;
        auto* header = reinterpret_cast<dtMeshHeader*>(t.current.data());
        if (header->polyCount > kMaxPolysPerTile) {
            Log::WarningOnce(Str("navtile", s.name),
                             Str("NavMeshSurface '", s.name, "': a tile has ", header->polyCount,
                                 " polygons (at most ", kMaxPolysPerTile, "); use a smaller tile size"));
            return;
        }
        dtTileRef ref = 0;
        dtStatus st = mesh->addTile(t.current.data(), static_cast<int>(t.current.size()), 0, t.lastRef, &ref);
        if (dtStatusFailed(st) && t.lastRef)
            st = mesh->addTile(t.current.data(), static_cast<int>(t.current.size()), 0, 0, &ref);
        if (dtStatusFailed(st)) {
            Log::WarningOnce(Str("navadd", s.name),
                             Str("NavMeshSurface '", s.name, "': a tile could not be added (",
                                 st & DT_STATUS_DETAIL_MASK, ")"));
            return;
        }
        t.ref = ref;
        t.lastRef = 0;
        tilesChanged = true;
    }

    void SetCurrent(SurfaceState& s, SurfaceTile& t, const std::vector<uint8_t>& data) {
        RemoveFromMesh(t);
        t.lastRef = 0;  // different data: old refs must not come back to life
        t.current = data;
        if (s.wantActive) AddToMesh(s, t);
    }

    bool ValidTile(const std::vector<uint8_t>& data, int x, int y) const {
        if (data.size() < sizeof(dtMeshHeader)) return false;
        auto* h = reinterpret_cast<const dtMeshHeader*>(data.data());
        if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION || h->x != x || h->y != y)
            return false;
        // Detour trusts the counts in the header: they must add up to the blob's size.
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

    void BakeSurface(SurfaceState& s) {
        s.needsBake = false;
        const auto started = std::chrono::steady_clock::now();
        NavMeshSurface& comp = *s.comp;
        s.name = comp.GetGameObject().Name();
        s.config = comp.Config().Sanitized();
        s.geometry.Clear();
        comp.Gather(s.geometry);
        s.bounded = comp.Bounds(s.bmin, s.bmax);
        for (auto& [key, tile] : s.tiles) RemoveFromMesh(tile);
        s.tiles.clear();
        comp.tileCount_ = 0;
        comp.fromCache_ = false;
        if (s.geometry.Empty()) {
            Log::Warning(
                Str("NavMeshSurface '", s.name, "': nothing to bake (no geometry in its bounds and layers)"));
            comp.lastBakeMs_ = MsSince(started);
            return;
        }
        if (!mesh && !CreateMesh(static_cast<float>(s.config.tileSize) * s.config.cellSize)) return;
        s.config.tileSize = std::max(1, static_cast<int>(std::lround(tileWorld / s.config.cellSize)));

        glm::vec3 gmin = s.geometry.BoundsMin(), gmax = s.geometry.BoundsMax();
        if (s.bounded) {
            gmin = glm::max(gmin, s.bmin);
            gmax = glm::min(gmax, s.bmax);
        }
        if (gmin.x > gmax.x || gmin.z > gmax.z) {
            Log::Warning(
                Str("NavMeshSurface '", s.name, "': nothing to bake (no geometry in its bounds and layers)"));
            return;
        }
        Key a = TileOf(gmin), b = TileOf(gmax);
        const int64_t count = int64_t(b.first - a.first + 1) * (b.second - a.second + 1);
        if (count > kMaxTiles) {
            Log::Error(Str("NavMeshSurface '", s.name, "': ", count, " tiles is too many (at most ",
                           kMaxTiles, "); use larger tiles or smaller bounds"));
            return;
        }

        std::vector<Key> keys;
        std::vector<std::vector<NavLinkDesc>> tileLinks;
        uint64_t hash = NavHashBytes(&kBakeFormat, sizeof(kBakeFormat), s.geometry.Hash());
        hash = NavHashBytes(&tileWorld, sizeof(tileWorld), hash ^ s.config.Hash());
        const float clip[] = {
            s.bounded ? 1.0f : 0.0f, s.bmin.x, s.bmin.y, s.bmin.z, s.bmax.x, s.bmax.y, s.bmax.z};
        hash = NavHashBytes(clip, sizeof(clip), hash);
        for (int x = a.first; x <= b.first; ++x) {
            for (int y = a.second; y <= b.second; ++y) {
                keys.push_back({x, y});
                tileLinks.push_back(LinksInTile(s, {x, y}));
                hash = HashLinks(tileLinks.back(), hash);
            }
        }

        std::vector<NavMeshCache::Tile> baked;
        bool fromCache = false;
        if (auto cached = NavMeshCache::Load(hash)) {
            fromCache = std::all_of(cached->begin(), cached->end(),
                                    [&](const NavMeshCache::Tile& t) { return ValidTile(t.data, t.x, t.y); });
            if (fromCache) baked = std::move(*cached);
        }
        if (!fromCache) {
            std::vector<std::vector<uint8_t>> results(keys.size());
            std::vector<std::vector<int>> tris(keys.size());
            NavMeshBaker::ParallelFor(static_cast<int>(keys.size()), [&](int i) {
                glm::vec3 tmin, tmax;
                NavMeshBaker::TileBounds(s.config, tileWorld, keys[i].first, keys[i].second, tmin, tmax,
                                         true);
                tris[i] = NavMeshBaker::TrianglesIn(s.geometry, tmin, tmax);
                NavMeshBaker::TileInput in;
                in.geometry = &s.geometry;
                in.triangles = tris[i];
                in.config = s.config;
                in.tileX = keys[i].first;
                in.tileY = keys[i].second;
                in.tileWorld = tileWorld;
                in.clipped = s.bounded;
                in.clipMin = s.bmin;
                in.clipMax = s.bmax;
                in.links = tileLinks[i];
                results[i] = NavMeshBaker::BuildTile(in);
            });
            for (size_t i = 0; i < keys.size(); ++i)
                if (!results[i].empty())
                    baked.push_back({keys[i].first, keys[i].second, std::move(results[i])});
            s.saveHash = hash;  // saved once links are settled, at the end of this flush
        }
        for (auto& t : baked) {
            reinterpret_cast<dtMeshHeader*>(t.data.data())->layer = s.layer;
            SurfaceTile& tile = s.tiles[{t.x, t.y}];
            size_t index = std::find(keys.begin(), keys.end(), Key{t.x, t.y}) - keys.begin();
            tile.baseLinkHash = index < keys.size() ? HashLinks(tileLinks[index]) : 0;
            tile.base = std::move(t.data);
            tile.current = tile.base;
            if (s.wantActive) AddToMesh(s, tile);
        }
        for (auto& o : obstacles)
            if (o->active) MarkTilesTouching(o->bmin, o->bmax);
        comp.tileCount_ = static_cast<int>(s.tiles.size());
        comp.fromCache_ = fromCache;
        comp.lastBakeMs_ = MsSince(started);
        Log::Info(Str("NavMeshSurface '", s.name, "': ", s.tiles.size(), " tiles ",
                      fromCache ? "loaded from cache" : "baked", " in ", comp.lastBakeMs_, " ms (",
                      s.geometry.TriangleCount(), " triangles)"));
    }

    void RebuildDirtyTiles() {
        if (dirtyTiles.empty()) return;
        struct Job {
            SurfaceState* s;
            Key key;
            std::vector<NavLinkDesc> links;
            std::vector<NavCarve> carves;
            std::vector<int> tris;
            std::vector<uint8_t> result;
            bool restore = false;
        };
        std::vector<Job> jobs;
        for (auto& [s, key] : dirtyTiles) {
            auto it = s->tiles.find(key);
            if (it == s->tiles.end()) continue;
            Job j{s, key, LinksInTile(*s, key), CarvesForTile(*s, key), {}, {}, false};
            j.restore = j.carves.empty() && HashLinks(j.links) == it->second.baseLinkHash;
            jobs.push_back(std::move(j));
        }
        dirtyTiles.clear();
        NavMeshBaker::ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
            Job& j = jobs[i];
            if (j.restore) return;
            glm::vec3 tmin, tmax;
            NavMeshBaker::TileBounds(j.s->config, tileWorld, j.key.first, j.key.second, tmin, tmax, true);
            j.tris = NavMeshBaker::TrianglesIn(j.s->geometry, tmin, tmax);
            NavMeshBaker::TileInput in;
            in.geometry = &j.s->geometry;
            in.triangles = j.tris;
            in.config = j.s->config;
            in.tileX = j.key.first;
            in.tileY = j.key.second;
            in.layer = j.s->layer;
            in.tileWorld = tileWorld;
            in.clipped = j.s->bounded;
            in.clipMin = j.s->bmin;
            in.clipMax = j.s->bmax;
            in.links = j.links;
            in.carves = j.carves;
            j.result = NavMeshBaker::BuildTile(in);
        });
        for (Job& j : jobs) {
            SurfaceTile& t = j.s->tiles[j.key];
            if (j.restore) {
                if (t.current != t.base) SetCurrent(*j.s, t, t.base);
                continue;
            }
            if (j.carves.empty()) {
                t.base = j.result;
                t.baseLinkHash = HashLinks(j.links);
            }
            SetCurrent(*j.s, t, j.result);
        }
    }

    // Finds each link's off-mesh polygons, applies the enabled flags and reports dead links.
    void RefreshLinks() {
        for (auto& l : links) l->polys.clear();
        if (mesh) {
            const dtNavMesh* cm = mesh;
            for (int i = 0; i < mesh->getMaxTiles(); ++i) {
                const dtMeshTile* tile = cm->getTile(i);
                if (!tile || !tile->header) continue;
                const dtPolyRef base = mesh->getPolyRefBase(tile);
                for (int k = 0; k < tile->header->offMeshConCount; ++k) {
                    const dtOffMeshConnection& con = tile->offMeshCons[k];
                    for (auto& l : links)
                        if (l->userId == con.userId) l->polys.push_back(base | con.poly);
                }
            }
        }
        for (auto& l : links) {
            const uint16_t flags =
                static_cast<uint16_t>((1u << l->area) | (l->enabled ? 0 : NavMeshBaker::kDisabledFlag));
            bool start = false, end = false;
            for (dtPolyRef ref : l->polys) {
                mesh->setPolyFlags(ref, flags);
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                    start = start || tile->links[k].edge == 0;
                    end = end || tile->links[k].edge == 1;
                }
            }
            if (!l->enabled || !mesh || l->warned) continue;
            if ((!start || !end) && !l->fixTried) {
                l->fixTried = true;
                if (FixLinkEnds(*l, !start, !end)) continue;  // re-baked at this flush, checked again after
            }
            if (!start && !end) {
                l->warned = true;
                Log::Warning(Str("NavMeshLink '", l->name,
                                 "': neither end is on the navigation mesh; the link is unused"));
            } else if (!start || !end) {
                Log::Debug(Str("NavMeshLink '", l->name, "': one end is not on the navigation mesh"));
            }
        }
        ++version;
    }

    // Moves failed ends onto the nearest polygon (a little inside it); true when one moved.
    bool FixLinkEnds(LinkState& l, bool fixStart, bool fixEnd) {
        bool moved = false;
        const glm::vec3 oldStart = l.bakedStart;
        auto snap = [&](glm::vec3& p) {
            dtQueryFilter all;
            all.setIncludeFlags(0xffff);
            all.setExcludeFlags(0);
            const float rad = std::max(l.width * 0.5f, 1.5f);
            const float ext[3] = {rad, 1.0f, rad};
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(&p.x, ext, &all, &ref, nearest);
            if (!ref) return;
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
            glm::vec3 centre(0);
            for (int i = 0; i < poly->vertCount; ++i) centre += FromDt(&tile->verts[poly->verts[i] * 3]);
            centre /= static_cast<float>(std::max<int>(1, poly->vertCount));
            glm::vec3 q = FromDt(nearest);
            glm::vec3 in = centre - q;
            in.y = 0;
            if (glm::length(in) > 1e-4f) q += glm::normalize(in) * std::min(0.05f, glm::length(in));
            if (TileOf(q) == TileOf(p) && glm::distance(q, p) < 0.02f) return;
            p = q;
            moved = true;
        };
        if (fixStart) snap(l.bakedStart);
        if (fixEnd) snap(l.bakedEnd);
        if (moved) {
            MarkTilesAround(oldStart);
            MarkTilesAround(l.bakedStart);
        }
        return moved;
    }

    // Re-reads links and obstacles (only those added this frame when `onlyNew`).
    void PollMovers(bool onlyNew) {
        const int64_t frame = runtime.Clock().frameCount;
        for (auto& l : links) {
            if (onlyNew && l->addedFrame != frame) continue;
            const glm::vec3 old = l->bakedStart;
            if (ReadLink(*l)) {
                MarkTilesAround(old);
                MarkTilesAround(l->bakedStart);
            }
        }
        for (auto& o : obstacles) {
            if (!o->comp || (onlyNew && o->addedFrame != frame)) continue;
            Transform& t = o->comp->GetTransform();
            const float threshold =
                std::isfinite(o->comp->moveThreshold) ? std::max(0.0f, o->comp->moveThreshold) : 0.1f;
            const NavMeshObstacle& c = *o->comp;
            const bool edited =
                c.shape != o->shape || c.center != o->center || c.size != o->size || c.carving != o->carving;
            const bool moved = glm::distance(t.Position(), o->placedAt) > threshold ||
                               std::abs(glm::dot(t.Rotation(), o->placedRot)) < 0.9999f;
            if (edited || (moved && o->active)) ObstacleMoved(*o);
        }
    }

    void ObstacleMoved(ObstacleState& o) {
        const bool wasActive = o.active;
        const glm::vec3 oldMin = o.bmin, oldMax = o.bmax;
        ReadObstacle(o);
        if (wasActive) MarkTilesTouching(oldMin, oldMax);
        if (o.active) MarkTilesTouching(o.bmin, o.bmax);
    }

    void ApplyFilterCosts(dtQueryFilter& f) const {
        for (int a = 0; a < 64; ++a) f.setAreaCost(a, 1.0f);
        for (int a = 0; a <= NavGeometry::kMaxArea; ++a) f.setAreaCost(a + 1, areaCost[a + 1]);
        for (size_t i = 0; i < linkCostClasses.size(); ++i)
            f.setAreaCost(kFirstLinkCostArea + static_cast<int>(i), linkCostClasses[i]);
    }
};

NavWorld::NavWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {
    impl_->crowd = std::make_unique<NavCrowd>(*this);
}

NavWorld::~NavWorld() = default;

NavWorld* NavWorld::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<NavWorld>() : nullptr;
}

dtNavMesh* NavWorld::DetourMesh() {
    return impl_->mesh;
}
dtNavMeshQuery* NavWorld::DetourQuery() {
    return impl_->query;
}
uint64_t NavWorld::MeshVersion() const {
    return impl_->version;
}
bool NavWorld::HasMesh() const {
    return impl_->mesh != nullptr;
}
NavCrowd& NavWorld::Crowd() {
    return *impl_->crowd;
}
glm::vec3 NavWorld::PlacementExtents() const {
    return {1.0f, 2.0f, 1.0f};
}

void NavWorld::FillFilter(dtQueryFilter& filter, int areaMask) const {
    filter.setIncludeFlags(
        static_cast<unsigned short>(static_cast<unsigned>(areaMask) & NavMeshBaker::kAreaFlagsMask));
    filter.setExcludeFlags(NavMeshBaker::kDisabledFlag);
    impl_->ApplyFilterCosts(filter);
}

NavMeshLink* NavWorld::LinkForUserId(uint32_t userId) const {
    for (auto& l : impl_->links)
        if (l->userId == userId) return l->comp;
    return nullptr;
}

void NavWorld::SetAreaCost(int area, float cost) {
    if (area < 0 || area > NavGeometry::kMaxArea) {
        Log::Warning(Str("Navigation: area ", area, " does not exist (0..", NavGeometry::kMaxArea, ")"));
        return;
    }
    impl_->areaCost[area + 1] = std::isfinite(cost) ? std::max(0.01f, cost) : 1.0f;
    impl_->flagsDirty = true;
}

float NavWorld::AreaCost(int area) const {
    return area >= 0 && area <= NavGeometry::kMaxArea ? impl_->areaCost[area + 1] : 1.0f;
}

// --- registration -------------------------------------------------------------------------

void NavWorld::AddSurface(NavMeshSurface& surface) {
    if (SurfaceState* s = impl_->Find(surface)) {
        SetSurfaceActive(surface, true);
        (void)s;
        return;
    }
    auto s = std::make_unique<SurfaceState>();
    s->comp = &surface;
    s->layer = impl_->nextLayer++;
    s->name = surface.GetGameObject().Name();
    impl_->surfaces.push_back(std::move(s));
    impl_->pendingSurfaces = true;
}

void NavWorld::SetSurfaceActive(NavMeshSurface& surface, bool active) {
    SurfaceState* s = impl_->Find(surface);
    if (!s || s->wantActive == active) return;
    s->wantActive = active;
    if (s->needsBake) return;
    for (auto& [key, tile] : s->tiles) {
        if (active)
            impl_->AddToMesh(*s, tile);
        else
            impl_->RemoveFromMesh(tile);
    }
}

void NavWorld::RemoveSurface(NavMeshSurface& surface) {
    auto& list = impl_->surfaces;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->comp != &surface) continue;
        for (auto& [key, tile] : (*it)->tiles) impl_->RemoveFromMesh(tile);
        for (auto d = impl_->dirtyTiles.begin(); d != impl_->dirtyTiles.end();)
            d = d->first == it->get() ? impl_->dirtyTiles.erase(d) : std::next(d);
        list.erase(it);
        return;
    }
}

void NavWorld::RebakeSurface(NavMeshSurface& surface) {
    if (SurfaceState* s = impl_->Find(surface)) {
        s->needsBake = true;
        impl_->pendingSurfaces = true;
    }
}

void NavWorld::AddLink(NavMeshLink& link) {
    if (impl_->Find(link)) return LinkChanged(link);
    auto l = std::make_unique<LinkState>();
    l->comp = &link;
    l->addedFrame = impl_->runtime.Clock().frameCount;
    LinkState& ref = *l;
    impl_->links.push_back(std::move(l));
    impl_->ReadLink(ref);
    impl_->MarkTilesAround(ref.bakedStart);
    impl_->flagsDirty = true;
}

void NavWorld::LinkChanged(NavMeshLink& link) {
    LinkState* l = impl_->Find(link);
    if (!l) return;
    const glm::vec3 oldStart = l->bakedStart;
    if (impl_->ReadLink(*l)) {
        impl_->MarkTilesAround(oldStart);
        impl_->MarkTilesAround(l->bakedStart);
    }
    impl_->flagsDirty = true;
}

void NavWorld::RemoveLink(NavMeshLink& link) {
    auto& list = impl_->links;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->comp != &link) continue;
        const glm::vec3 start = (*it)->bakedStart;
        list.erase(it);
        impl_->MarkTilesAround(start);
        impl_->flagsDirty = true;
        return;
    }
}

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) {
    if (impl_->Find(obstacle)) return ObstacleChanged(obstacle);
    auto o = std::make_unique<ObstacleState>();
    o->comp = &obstacle;
    o->addedFrame = impl_->runtime.Clock().frameCount;
    ObstacleState& ref = *o;
    impl_->obstacles.push_back(std::move(o));
    impl_->ReadObstacle(ref);
    if (ref.active) impl_->MarkTilesTouching(ref.bmin, ref.bmax);
}

void NavWorld::ObstacleChanged(NavMeshObstacle& obstacle) {
    if (ObstacleState* o = impl_->Find(obstacle)) {
        const bool wasActive = o->active;
        const glm::vec3 oldMin = o->bmin, oldMax = o->bmax;
        impl_->ReadObstacle(*o);
        if (wasActive) impl_->MarkTilesTouching(oldMin, oldMax);
        if (o->active) impl_->MarkTilesTouching(o->bmin, o->bmax);
    }
}

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    auto& list = impl_->obstacles;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->comp != &obstacle) continue;
        if ((*it)->active) impl_->MarkTilesTouching((*it)->bmin, (*it)->bmax);
        list.erase(it);
        return;
    }
}

// --- frame --------------------------------------------------------------------------------

void NavWorld::Flush() {
    Impl& w = *impl_;
    if (w.flushing) return;
    w.flushing = true;
    // Links and obstacles are looked at once per frame; those added this frame at every flush
    // (their fields are often set just after the component is added).
    const bool newFrame = w.runtime.Clock().frameCount != w.polledFrame;
    w.polledFrame = w.runtime.Clock().frameCount;
    w.PollMovers(!newFrame && !w.pendingSurfaces);
    if (w.pendingSurfaces) {
        w.pendingSurfaces = false;
        for (size_t i = 0; i < w.surfaces.size(); ++i)
            if (w.surfaces[i]->needsBake) w.BakeSurface(*w.surfaces[i]);
    }
    // Twice at most: a link end moved onto its polygon re-bakes a tile, then is checked again.
    for (int pass = 0; pass < 3; ++pass) {
        w.RebuildDirtyTiles();
        if (!w.tilesChanged && !w.flagsDirty) break;
        w.tilesChanged = false;
        w.flagsDirty = false;
        w.RefreshLinks();
    }
    for (auto& s : w.surfaces) {
        if (!s->saveHash) continue;
        std::vector<NavMeshCache::Tile> tiles;
        for (auto& [key, tile] : s->tiles)
            if (!tile.base.empty()) tiles.push_back({key.first, key.second, tile.base});
        NavMeshCache::Save(s->saveHash, tiles);
        s->saveHash = 0;
    }
    w.flushing = false;
    if (w.version != w.announcedVersion) {
        w.announcedVersion = w.version;
        w.crowd->OnMeshChanged();
    }
}

void NavWorld::Update(float dt) {
    Flush();
    impl_->crowd->Update(dt);
}

// --- queries (NavQueries) -----------------------------------------------------------------

bool NavWorld::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavQueries(*this).SamplePosition(point, hit, maxDistance, areaMask);
}
bool NavWorld::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                             NavMeshPath& path) {
    return NavQueries(*this).CalculatePath(source, target, areaMask, path);
}
bool NavWorld::FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask) {
    return NavQueries(*this).FindClosestEdge(point, hit, areaMask);
}
bool NavWorld::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) {
    return NavQueries(*this).Raycast(source, target, hit, areaMask);
}
bool NavWorld::RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result) {
    return NavQueries(*this).RandomPoint(center, radius, areaMask, result);
}
void NavWorld::DrawDebug(const LineFn& line) {
    if (!impl_->mesh || !line) return;
    NavQueries(*this).DrawMesh(line);
    impl_->crowd->DrawDebug(line);
}

}  // namespace engine
