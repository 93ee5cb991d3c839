#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavTiles.h"

namespace engine {

class NavAreaCosts;
class NavMeshLink;
class NavSurfaces;
class Runtime;
struct NavLinkState;
struct NavSurfaceState;

// The links of one NavWorld, which owns it: a record per NavMeshLink (read from the component
// when it is added, edited or moved), the off-mesh connections baked into each tile, their
// enabled flags and which link owns each. A link whose placement or fields change marks the
// tiles holding its old and new start for re-baking.
class NavLinks {
public:
    NavLinks(Runtime& runtime, NavTiles& tiles, NavSurfaces& surfaces, NavAreaCosts& costs);
    ~NavLinks();
    NavLinks(const NavLinks&) = delete;
    NavLinks& operator=(const NavLinks&) = delete;

    // A link already known is read again instead.
    void Add(NavMeshLink& link);
    // Reads the link again; false when it is not known.
    bool Changed(NavMeshLink& link);
    // False when it is not known.
    bool Remove(NavMeshLink& link);
    // Reads the links again (only those added this frame when `onlyNew`): their fields are often
    // set just after the component is added, and their objects move.
    void Poll(bool onlyNew);

    // The connections to bake into a surface's tile: links starting in that tile and inside the
    // surface's bounds, ordered by id.
    std::vector<NavLinkDesc> InTile(const NavSurfaceState& surface, const NavTileKey& key);
    // Hash of baked connections: a tile whose links still hash the same can go back to its bake.
    static uint64_t Hash(const std::vector<NavLinkDesc>& descs, uint64_t seed = 7);

    // After tiles or flags changed: finds each link's polygons and sets their flags from the
    // enabled state. An end that did not connect is moved onto its nearest polygon once (marking
    // its tile, so the world re-bakes and calls this again); a link with neither end on the mesh
    // logs one warning and is left unused.
    void Refresh();
    // The link that owns an off-mesh connection's user id, or null.
    NavMeshLink* ForUserId(uint32_t userId) const;

private:
    NavLinkState* Find(NavMeshLink& link);
    bool Read(NavLinkState& l);
    uint32_t MakeUserId(const NavLinkState& l) const;
    NavLinkDesc DescFor(const NavLinkState& l, const NavBakeConfig& c);
    bool FixEnds(NavLinkState& l, bool fixStart, bool fixEnd);

    Runtime& runtime_;
    NavTiles& tiles_;
    NavSurfaces& surfaces_;
    NavAreaCosts& costs_;
    std::vector<std::unique_ptr<NavLinkState>> links_;
};

}  // namespace engine
