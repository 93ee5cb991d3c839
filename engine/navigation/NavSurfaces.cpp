/*
 * Turns surfaces into navigation tiles and keeps those tiles in step with links and obstacles. Add
 * and Rebake only raise flags; BakePending then gathers geometry and loads or builds the tiles of
 * each flagged surface. Changes to links and obstacles collect in marked_, and RebuildMarkedTiles
 * rebuilds those tiles together. SaveToCache has to come last, since it writes each tile's base
 * data, which the rebuild may still replace. Tile building runs in parallel, but changes to the
 * Detour mesh are made one at a time afterwards.
 */
#include "engine/navigation/NavSurfaces.h"

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavLinks.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavObstacles.h"
#include "engine/navigation/NavRecords.h"

namespace engine {

namespace {

// Seeds the cache key, so raising it makes all earlier cache entries miss.
constexpr uint64_t kBakeFormat = 3;  // bump when the bake itself changes

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

NavSurfaces::NavSurfaces(NavTiles& tiles, NavLinks& links, NavObstacles& obstacles)
    : tiles_(tiles), links_(links), obstacles_(obstacles) {}

NavSurfaces::~NavSurfaces() = default;

NavSurfaceState* NavSurfaces::Find(NavMeshSurface& surface) {
    return FindRecord(surfaces_, surface);
}

void NavSurfaces::Add(NavMeshSurface& surface) {
    if (Find(surface)) {
        SetActive(surface, true);
        return;
    }
    auto s = std::make_unique<NavSurfaceState>();
    s->comp = &surface;
    // Detour refuses two tiles with the same x, y and layer, so each surface gets a layer of its
    // own and surfaces can overlap in one grid cell.
    s->layer = nextLayer_++;
    s->name = surface.GetGameObject().Name();
    surfaces_.push_back(std::move(s));
    pending_ = true;
}

void NavSurfaces::SetActive(NavMeshSurface& surface, bool active) {
    NavSurfaceState* s = Find(surface);
    if (!s || s->wantActive == active) return;
    s->wantActive = active;
    // The tiles are out of date or not built yet. Bake reads wantActive itself and adds the new
    // ones only if it is set.
    if (s->needsBake) return;
    for (auto& [key, tile] : s->tiles) {
        if (active)
            tiles_.Add(*s, tile);
        else
            tiles_.Remove(tile);
    }
}

bool NavSurfaces::InInactiveSurface(const glm::vec3& p) const {
    for (const auto& s : surfaces_) {
        // Bounds are known only once a surface has been baked, and an unbounded surface never
        // matches.
        if (s->wantActive || !s->bounded) continue;
        // A point can sit a little above or below the box, so the height test is loosened by one
        // agent height.
        const float slack = s->config.agentHeight;
        if (p.x >= s->bmin.x && p.x <= s->bmax.x && p.z >= s->bmin.z && p.z <= s->bmax.z &&
            p.y >= s->bmin.y - slack && p.y <= s->bmax.y + slack)
            return true;
    }
    return false;
}

void NavSurfaces::Remove(NavMeshSurface& surface) {
    for (auto it = surfaces_.begin(); it != surfaces_.end(); ++it) {
        if ((*it)->comp != &surface) continue;
        // The mesh points into the tiles' buffers, and marked_ holds raw pointers to the record.
        // Both must let go before the record is erased.
        for (auto& [key, tile] : (*it)->tiles) tiles_.Remove(tile);
        for (auto d = marked_.begin(); d != marked_.end();)
            d = d->first == it->get() ? marked_.erase(d) : std::next(d);
        surfaces_.erase(it);
        return;
    }
}

void NavSurfaces::Rebake(NavMeshSurface& surface) {
    if (NavSurfaceState* s = Find(surface)) {
        s->needsBake = true;
        pending_ = true;
    }
}

void NavSurfaces::BakePending() {
    if (!pending_) return;
    // Cleared before the loop, so a request raised during a bake keeps its flag for the next call.
    // Looping by index stays valid even if the list grows meanwhile.
    pending_ = false;
    for (size_t i = 0; i < surfaces_.size(); ++i)
        if (surfaces_[i]->needsBake) Bake(*surfaces_[i]);
}

void NavSurfaces::MarkTileAt(const glm::vec3& p) {
    if (!tiles_.Mesh()) return;
    const NavTileKey k = tiles_.TileOf(p);
    // Only tiles that exist are marked; a cell where the surface's bake produced nothing stays
    // empty until the whole surface is baked again.
    for (auto& s : surfaces_)
        if (s->tiles.count(k)) marked_.insert({s.get(), k});
}

void NavSurfaces::MarkTilesTouching(const glm::vec3& bmin, const glm::vec3& bmax) {
    if (!tiles_.Mesh()) return;
    for (auto& s : surfaces_) {
        // A tile's bake reaches past its edge by this border, so a box lying just outside the tile
        // can still change it. Radius 0.5 with cells of 0.2 gives ceil(2.5) + 3 = 6 cells, or 1.2.
        const float border = (std::ceil(s->config.agentRadius / s->config.cellSize) + 3) * s->config.cellSize;
        const NavTileKey a = tiles_.TileOf(bmin - glm::vec3(border)),
                         b = tiles_.TileOf(bmax + glm::vec3(border));
        for (int x = a.first; x <= b.first; ++x)
            for (int y = a.second; y <= b.second; ++y)
                if (s->tiles.count({x, y})) marked_.insert({s.get(), {x, y}});
    }
}

// Replaces all tiles of one surface. needsBake is cleared first, so a surface that fails or has no
// geometry is not tried again until Rebake asks for it.
void NavSurfaces::Bake(NavSurfaceState& s) {
    s.needsBake = false;
    const auto started = std::chrono::steady_clock::now();
    NavMeshSurface& comp = *s.comp;
    s.name = comp.GetGameObject().Name();
    s.config = comp.Config().Sanitized();
    s.geometry.Clear();
    comp.Gather(s.geometry);
    s.bounded = comp.Bounds(s.bmin, s.bmax);
    // Detach the old tiles before clearing the map, because the mesh still uses their buffers.
    for (auto& [key, tile] : s.tiles) tiles_.Remove(tile);
    s.tiles.clear();
    comp.tileCount_ = 0;
    comp.fromCache_ = false;
    if (s.geometry.Empty()) {
        Log::Warning(
            Str("NavMeshSurface '", s.name, "': nothing to bake (no geometry in its bounds and layers)"));
        comp.lastBakeMs_ = MsSince(started);
        return;
    }
    // The first surface baked sets the tile edge for the whole grid.
    if (!tiles_.Mesh() && !tiles_.Create(static_cast<float>(s.config.tileSize) * s.config.cellSize)) return;
    const float tileEdge = tiles_.TileEdge();
    // Later surfaces must fit the existing grid, so their tile size in cells is recomputed. An
    // edge of 25.6 with cells of 0.3 gives 85.33, rounded to 85. This comes before hashing, so the
    // key covers the size really used.
    s.config.tileSize = std::max(1, static_cast<int>(std::lround(tileEdge / s.config.cellSize)));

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
    const NavTileKey a = tiles_.TileOf(gmin), b = tiles_.TileOf(gmax);
    // Both end tiles are included: x 10 to 12 and y 4 to 5 make 3 * 2 = 6. The product is 64-bit
    // because tile coordinates can span two million on each axis.
    const int64_t count = int64_t(b.first - a.first + 1) * (b.second - a.second + 1);
    if (count > NavTiles::kMaxTiles) {
        Log::Error(Str("NavMeshSurface '", s.name, "': ", count, " tiles is too many (at most ",
                       NavTiles::kMaxTiles, "); use larger tiles or smaller bounds"));
        return;
    }

    std::vector<NavTileKey> keys;
    std::vector<std::vector<NavLinkDesc>> tileLinks;
    // The cache key chains the format, geometry, tile edge, settings, clip box and the links of
    // each tile, in a fixed order so that equal input gives an equal key. The layer is left out,
    // since it depends on the order in which surfaces were added.
    uint64_t hash = NavHashBytes(&kBakeFormat, sizeof(kBakeFormat), s.geometry.Hash());
    hash = NavHashBytes(&tileEdge, sizeof(tileEdge), hash ^ s.config.Hash());
    const float clip[] = {
        s.bounded ? 1.0f : 0.0f, s.bmin.x, s.bmin.y, s.bmin.z, s.bmax.x, s.bmax.y, s.bmax.z};
    hash = NavHashBytes(clip, sizeof(clip), hash);
    for (int x = a.first; x <= b.first; ++x) {
        for (int y = a.second; y <= b.second; ++y) {
            keys.push_back({x, y});
            tileLinks.push_back(links_.InTile(s, {x, y}));
            hash = NavLinks::Hash(tileLinks.back(), hash);
        }
    }

    std::vector<NavMeshCache::Tile> baked;
    bool fromCache = false;
    if (auto cached = NavMeshCache::Load(hash)) {
        // A single tile that fails the check discards the whole entry and everything is baked
        // anew. An entry with no tiles passes and yields an empty surface.
        fromCache = std::all_of(cached->begin(), cached->end(), [&](const NavMeshCache::Tile& t) {
            return NavTiles::Valid(t.data, t.x, t.y);
        });
        if (fromCache) baked = std::move(*cached);
    }
    if (!fromCache) {
        std::vector<std::vector<uint8_t>> results(keys.size());
        std::vector<std::vector<int>> tris(keys.size());
        // Each index writes only to its own slot in results and tris, both sized beforehand, so
        // the jobs need no lock.
        NavMeshBaker::ParallelFor(static_cast<int>(keys.size()), [&](int i) {
            glm::vec3 tmin, tmax;
            NavMeshBaker::TileBounds(s.config, tileEdge, keys[i].first, keys[i].second, tmin, tmax, true);
            tris[i] = NavMeshBaker::TrianglesIn(s.geometry, tmin, tmax);
            NavMeshBaker::TileInput in;
            in.geometry = &s.geometry;
            in.triangles = tris[i];
            in.config = s.config;
            in.tileX = keys[i].first;
            in.tileY = keys[i].second;
            in.tileWorld = tileEdge;
            in.clipped = s.bounded;
            in.clipMin = s.bmin;
            in.clipMax = s.bmax;
            in.links = tileLinks[i];
            results[i] = NavMeshBaker::BuildTile(in);
        });
        for (size_t i = 0; i < keys.size(); ++i)
            if (!results[i].empty()) baked.push_back({keys[i].first, keys[i].second, std::move(results[i])});
        // A hash of 0 means nothing is waiting to be saved.
        s.saveHash = hash;  // saved once links are settled, at the end of this flush
        unsaved_ = true;
    }
    for (auto& t : baked) {
        // Cached tiles may carry the layer of an earlier run, and the bake above sets none, so the
        // surface's current layer is written into the header before the tile is added.
        reinterpret_cast<dtMeshHeader*>(t.data.data())->layer = s.layer;
        NavSurfaceTile& tile = s.tiles[{t.x, t.y}];
        size_t index = std::find(keys.begin(), keys.end(), NavTileKey{t.x, t.y}) - keys.begin();
        // Remembers which links are baked into base, so that RebuildMarkedTiles can tell whether
        // base still fits.
        tile.baseLinkHash = index < keys.size() ? NavLinks::Hash(tileLinks[index]) : 0;
        tile.base = std::move(t.data);
        // Detour writes into the buffer it is given, so it gets a copy and base stays as baked.
        tile.current = tile.base;
        if (s.wantActive) tiles_.Add(s, tile);
    }
    // The new tiles were built without holes, so tiles under carving obstacles have to be marked
    // again.
    obstacles_.MarkCarved();
    comp.tileCount_ = static_cast<int>(s.tiles.size());
    comp.fromCache_ = fromCache;
    comp.lastBakeMs_ = MsSince(started);
    Log::Info(Str("NavMeshSurface '", s.name, "': ", s.tiles.size(), " tiles ",
                  fromCache ? "loaded from cache" : "baked", " in ", comp.lastBakeMs_, " ms (",
                  s.geometry.TriangleCount(), " triangles)"));
}

void NavSurfaces::RebuildMarkedTiles() {
    struct Job {
        NavSurfaceState* s;
        NavTileKey key;
        std::vector<NavLinkDesc> links;
        std::vector<NavCarve> carves;
        std::vector<int> tris;
        std::vector<uint8_t> result;
        bool restore = false;
    };
    std::vector<Job> jobs;
    for (auto& [s, key] : marked_) {
        auto it = s->tiles.find(key);
        if (it == s->tiles.end()) continue;
        // Links and carves are collected here, before the parallel part, so the jobs work on their
        // own copies.
        Job j{s, key, links_.InTile(*s, key), obstacles_.CarvesFor(*s, key), {}, {}, false};
        j.restore = j.carves.empty() && NavLinks::Hash(j.links) == it->second.baseLinkHash;
        jobs.push_back(std::move(j));
    }
    marked_.clear();
    const float tileEdge = tiles_.TileEdge();
    NavMeshBaker::ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
        Job& j = jobs[i];
        if (j.restore) return;
        glm::vec3 tmin, tmax;
        NavMeshBaker::TileBounds(j.s->config, tileEdge, j.key.first, j.key.second, tmin, tmax, true);
        j.tris = NavMeshBaker::TrianglesIn(j.s->geometry, tmin, tmax);
        NavMeshBaker::TileInput in;
        in.geometry = &j.s->geometry;
        in.triangles = j.tris;
        in.config = j.s->config;
        in.tileX = j.key.first;
        in.tileY = j.key.second;
        in.layer = j.s->layer;
        in.tileWorld = tileEdge;
        in.clipped = j.s->bounded;
        in.clipMin = j.s->bmin;
        in.clipMax = j.s->bmax;
        in.links = j.links;
        in.carves = j.carves;
        j.result = NavMeshBaker::BuildTile(in);
    });
    for (Job& j : jobs) {
        NavSurfaceTile& t = j.s->tiles[j.key];
        if (j.restore) {
            if (t.current != t.base) tiles_.Replace(*j.s, t, t.base);
            continue;
        }
        // Only a result without holes may become the new base. A carved result goes into current
        // alone, so once the obstacle leaves, the old base can return without a bake if the links
        // still match.
        if (j.carves.empty()) {
            t.base = j.result;
            t.baseLinkHash = NavLinks::Hash(j.links);
        }
        tiles_.Replace(*j.s, t, j.result);
    }
}

void NavSurfaces::SaveToCache() {
    unsaved_ = false;
    for (auto& s : surfaces_) {
        if (!s->saveHash) continue;
        std::vector<NavMeshCache::Tile> tiles;
        // Saves base, not current, so obstacle holes and Detour's own changes stay out of the
        // cache.
        for (auto& [key, tile] : s->tiles)
            if (!tile.base.empty()) tiles.push_back({key.first, key.second, tile.base});
        NavMeshCache::Save(s->saveHash, tiles);
        s->saveHash = 0;
    }
}

}  // namespace engine
