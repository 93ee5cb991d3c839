#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/navigation/NavGeometry.h"

namespace engine {

// Settings of one bake: the agent the mesh is made for and the voxel resolution.
struct NavBakeConfig {
    float agentRadius = 0.5f;  // [m] walls are kept this far away
    float agentHeight = 2.0f;  // [m] headroom needed
    float maxSlope = 45.0f;    // [deg] steepest walkable ground
    float stepHeight = 0.4f;   // [m] highest ledge walked up
    float cellSize = 0.3f;     // [m] horizontal voxel size
    float cellHeight = 0.2f;   // [m] vertical voxel size
    int tileSize = 64;         // [cells] tile edge

    // The same settings with NaN, negative and out-of-range values replaced by usable ones.
    NavBakeConfig Sanitized() const;
    uint64_t Hash() const;
};

// A point-to-point connection baked into the tile that holds its start.
struct NavLinkDesc {
    glm::vec3 start{0};
    glm::vec3 end{0};
    float radius = 1;  // [m] how far from the mesh each end may be and still connect
    bool bidirectional = true;
    uint8_t polyArea = 1;
    uint16_t polyFlags = 1;
    uint32_t userId = 0;  // names the link to the world (stable between runs)
};

// A carving obstacle: a convex footprint (xz) between two heights, or an upright cylinder.
struct NavCarve {
    bool cylinder = false;
    std::vector<glm::vec2> hull;  // box footprint, convex, counter-clockwise
    glm::vec3 base{0};            // cylinder bottom centre
    float radius = 0;
    float yMin = 0, yMax = 0;
};

// Turns triangles into navigation tiles (Detour tile data blobs). Thread safe: tiles may be
// built on several threads at once.
class NavMeshBaker {
public:
    // Poly flags: bit a (0..14) means area a; kDisabledFlag takes a polygon out of every query.
    static constexpr uint16_t kDisabledFlag = 0x8000;
    static constexpr uint16_t kAreaFlagsMask = 0x7fff;

    struct TileInput {
        const NavGeometry* geometry = nullptr;
        std::span<const int> triangles;  // indices of the triangles touching this tile
        NavBakeConfig config;
        int tileX = 0, tileY = 0, layer = 0;
        float tileWorld = 19.2f;  // [m] tile edge in world units (config.tileSize × cellSize)
        // The surface bounds: ground outside them is never walkable (it still blocks).
        bool clipped = false;
        glm::vec3 clipMin{0}, clipMax{0};
        std::span<const NavLinkDesc> links;  // those starting inside this tile
        std::span<const NavCarve> carves;
    };

    // The tile blob, or empty when the tile holds no walkable polygon.
    static std::vector<uint8_t> BuildTile(const TileInput& input);

    // World-space bounds of a tile including the border the bake reads around it.
    static void TileBounds(const NavBakeConfig& config, float tileWorld, int tx, int ty, glm::vec3& bmin,
                           glm::vec3& bmax, bool withBorder);
    // Triangles of `geometry` whose xz bounds touch the given box.
    static std::vector<int> TrianglesIn(const NavGeometry& geometry, const glm::vec3& bmin,
                                        const glm::vec3& bmax);

    // Runs fn(i) for i in [0, count) on up to `threads` threads (0 = hardware threads).
    static void ParallelFor(int count, const std::function<void(int)>& fn, int threads = 0);
};

}  // namespace engine
