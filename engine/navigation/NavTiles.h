#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavWorld;
struct NavSurfaceState;
struct NavSurfaceTile;

// A tile's cell on the world grid: (x, z) in tile edges.
using NavTileKey = std::pair<int, int>;

// The Detour mesh of one NavWorld, which owns it: one tiled mesh on a world-fixed grid and the
// query object over it. The first bake with geometry makes it (the tile edge is that surface's
// tileSize × cellSize) and the agent crowd is made over it at once. Tiles go in and out here;
// their data stays with the surfaces' records, the mesh never frees it.
class NavTiles {
public:
    static constexpr int kMaxTiles = 4096;         // 12 bits of a polygon ref
    static constexpr int kMaxPolysPerTile = 1024;  // 10 bits

    explicit NavTiles(NavWorld& world) : world_(world) {}
    ~NavTiles();
    NavTiles(const NavTiles&) = delete;
    NavTiles& operator=(const NavTiles&) = delete;

    // Null until the first bake.
    dtNavMesh* Mesh() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    // [m] edge of every tile; 0 until the mesh exists.
    float TileEdge() const { return tileEdge_; }

    // Makes the mesh with tiles of `tileEdge` [m], then the world's crowd over it; false (one
    // error) when Detour refuses.
    bool Create(float tileEdge);
    // The grid cell holding a point (non-finite coordinates give cell 0). Needs the mesh.
    NavTileKey TileOf(const glm::vec3& p) const;

    // Puts a surface's tile into the mesh, under its old refs when it was in before. Does
    // nothing for a tile already in or without data; one that is too big or refused logs once
    // per surface and stays out.
    void Add(const NavSurfaceState& surface, NavSurfaceTile& tile);
    // Takes a tile out, remembering its refs for Add.
    void Remove(NavSurfaceTile& tile);
    // Gives a tile new data (old refs are forgotten); it goes back in while its surface is active.
    void Replace(const NavSurfaceState& surface, NavSurfaceTile& tile, const std::vector<uint8_t>& data);
    // Whether a blob (from the cache) is a tile of this Detour version for cell (x, y) whose
    // counts add up to its size: Detour trusts them blindly.
    static bool Valid(const std::vector<uint8_t>& data, int x, int y);

    // The polygon nearest to `point` within the half extents `ext` (0 when none) and, in `out`,
    // a point on it that lies strictly inside it: a point on an edge is moved a millimetre in.
    // Detour's own inside test is exact, so on a tile border a point can fall inside neither
    // polygon (it does on ARM, where the library's sums are fused); an agent or a ray started
    // there then slides to the nearest wall.
    static uint64_t NearestInside(const dtNavMeshQuery& query, const glm::vec3& point, const glm::vec3& ext,
                                  const dtQueryFilter* filter, glm::vec3& out);

    // Set when a tile went in or out; the world clears it after refreshing the links.
    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

private:
    NavWorld& world_;  // its crowd is made over the mesh
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    float tileEdge_ = 0;
    bool changed_ = false;
};

}  // namespace engine
