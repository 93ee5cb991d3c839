#pragma once

// What a NavWorld keeps about each surface (with its baked tiles), link and obstacle, shared by
// the world's parts. Only sources inside engine/navigation include this header: it brings in
// Detour, which no other module sees.

#include <recastnavigation/DetourNavMesh.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavTiles.h"

namespace engine {

class NavMeshLink;
class NavMeshSurface;

struct NavSurfaceTile {
    std::vector<uint8_t> base;     // baked without obstacles
    std::vector<uint8_t> current;  // the copy Detour uses (it writes into it)
    uint64_t baseLinkHash = 0;
    dtTileRef ref = 0;      // while in the mesh
    dtTileRef lastRef = 0;  // to re-add the same data with the same refs
};

struct NavSurfaceState {
    NavMeshSurface* comp = nullptr;
    std::string name;
    int layer = 0;
    bool wantActive = true;
    bool needsBake = true;
    NavBakeConfig config;
    NavGeometry geometry;
    bool bounded = false;
    glm::vec3 bmin{0}, bmax{0};
    std::map<NavTileKey, NavSurfaceTile> tiles;
    uint64_t saveHash = 0;  // a fresh bake waiting to be written to the cache
};

struct NavLinkState {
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
    // What the last read saw: an unmoved link with unchanged fields is not read again.
    bool read = false;
    uint32_t readVersion = 0;
    glm::vec3 readStartPoint{0}, readEndPoint{0};
    float readWidth = 0, readCost = 0;
    int readArea = 0;
    bool readBidirectional = true;
};

struct NavObstacleState {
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

// The record kept for `comp` in one of the parts' lists, or null.
template <class State, class Comp>
State* FindRecord(const std::vector<std::unique_ptr<State>>& records, const Comp& comp) {
    for (const auto& r : records)
        if (r->comp == &comp) return r.get();
    return nullptr;
}

}  // namespace engine
