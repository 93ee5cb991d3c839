/*
 * Keeps one record per link component and turns those records into the off-mesh connections baked
 * into navigation tiles. Read copies a component into its record, and when placement or fields
 * changed, the caller marks the tiles of the old and new start. A bake then collects descriptors
 * through InTile. Once the mesh holds the new tiles, Refresh matches polygons back to records by
 * user id, writes their flags and checks that both ends connected. An end that did not is moved by
 * FixEnds, which marks tiles again, so the cycle runs once more.
 */
#include "engine/navigation/NavLinks.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavAreaCosts.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavRecords.h"
#include "engine/navigation/NavSurfaces.h"

namespace engine {

namespace {

bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
glm::vec3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

// Only the start is tested, because the connection is stored in the tile its start lies in. The
// height test has one agent height of slack: with bounds from 0 to 3 and an agent of 2, starts
// from -2 to 5 are accepted. There is no slack sideways.
bool StartsInSurface(const NavLinkState& l, const NavSurfaceState& s) {
    if (!s.bounded) return true;
    const float slack = s.config.agentHeight;
    const glm::vec3& p = l.bakedStart;
    return p.x >= s.bmin.x && p.x <= s.bmax.x && p.z >= s.bmin.z && p.z <= s.bmax.z &&
           p.y >= s.bmin.y - slack && p.y <= s.bmax.y + slack;
}

}  // namespace

NavLinks::NavLinks(Runtime& runtime, NavTiles& tiles, NavSurfaces& surfaces, NavAreaCosts& costs)
    : runtime_(runtime), tiles_(tiles), surfaces_(surfaces), costs_(costs) {}

// Defined here because destroying the records needs the complete NavLinkState, which the header
// only declares.
NavLinks::~NavLinks() = default;

NavLinkState* NavLinks::Find(NavMeshLink& link) {
    return FindRecord(links_, link);
}

void NavLinks::Add(NavMeshLink& link) {
    if (Find(link)) {
        Changed(link);
        return;
    }
    auto l = std::make_unique<NavLinkState>();
    l->comp = &link;
    l->addedFrame = runtime_.Clock().frameCount;
    // The record lives on the heap, so this reference stays valid when the pointer moves into the
    // list.
    NavLinkState& ref = *l;
    links_.push_back(std::move(l));
    Read(ref);
    surfaces_.MarkTileAt(ref.bakedStart);
}

bool NavLinks::Changed(NavMeshLink& link) {
    NavLinkState* l = Find(link);
    if (!l) return false;
    // Copied first, since Read overwrites bakedStart and the tile that held the connection must be
    // marked too.
    const glm::vec3 oldStart = l->bakedStart;
    if (Read(*l)) {
        surfaces_.MarkTileAt(oldStart);
        surfaces_.MarkTileAt(l->bakedStart);
    }
    return true;
}

bool NavLinks::Remove(NavMeshLink& link) {
    for (auto it = links_.begin(); it != links_.end(); ++it) {
        if ((*it)->comp != &link) continue;
        // Copied before the erase, which destroys the record.
        const glm::vec3 start = (*it)->bakedStart;
        links_.erase(it);
        surfaces_.MarkTileAt(start);
        return true;
    }
    return false;
}

void NavLinks::Poll(bool onlyNew) {
    const int64_t frame = runtime_.Clock().frameCount;
    for (auto& l : links_) {
        if (onlyNew && l->addedFrame != frame) continue;
        const glm::vec3 old = l->bakedStart;
        if (Read(*l)) {
            surfaces_.MarkTileAt(old);
            surfaces_.MarkTileAt(l->bakedStart);
        }
    }
}

// True when the placement or the fields changed (not just the enabled flag).
bool NavLinks::Read(NavLinkState& l) {
    NavMeshLink& c = *l.comp;
    // Updated ahead of the early return: switching a link on or off does not count as a change,
    // since Refresh applies it through polygon flags without a re-bake.
    l.enabled = c.IsActiveAndEnabled();
    const uint32_t version = c.GetTransform().Version();
    if (l.read && version == l.readVersion && c.startPoint == l.readStartPoint &&
        c.endPoint == l.readEndPoint && c.width == l.readWidth && c.costModifier == l.readCost &&
        c.area == l.readArea && c.bidirectional == l.readBidirectional)
        return false;
    glm::vec3 start = c.WorldStart(), end = c.WorldEnd();
    // One bad end collapses both to the origin, so no NaN or infinity reaches the hash or the
    // bake.
    if (!Finite(start) || !Finite(end)) start = end = glm::vec3(0);
    const float width = std::isfinite(c.width) ? std::max(0.0f, c.width) : 0.0f;
    const int area = std::clamp(c.area, 0, NavGeometry::kMaxArea);
    // Replacing NaN also matters for the comparison below, as NaN differs from itself and would
    // report a change on each read.
    const float cost = std::isfinite(c.costModifier) ? c.costModifier : -1.0f;
    l.name = c.GetGameObject().Name();
    l.read = true;
    l.readVersion = c.GetTransform().Version();  // after the world ends were read (that cleans it)
    l.readStartPoint = c.startPoint;
    l.readEndPoint = c.endPoint;
    l.readWidth = c.width;
    l.readCost = c.costModifier;
    l.readArea = c.area;
    l.readBidirectional = c.bidirectional;
    // Distances are measured from the last accepted placement, so slow drift adds up: steps of 4
    // mm give 4, 8, then 12 mm, and the third counts as a change. A zero id marks a record never
    // filled in, which makes the first read a change even for a link at the origin.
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
        // Must follow the assignments above, because the id is hashed from the record's own
        // values.
        l.userId = MakeUserId(l);
        // Any earlier snapping is dropped here, and the cleared flags below give the new placement
        // its own attempt and warning.
        l.bakedStart = start;
        l.bakedEnd = end;
        l.fixTried = false;
        l.warned = false;
    }
    return changed;
}

// Ids come from the link's own fields, so a re-baked or cached tile names the same link.
uint32_t NavLinks::MakeUserId(const NavLinkState& l) const {
    // Uses the authored ends, not the baked ones, so the id survives a move by FixEnds.
    const float v[] = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z, l.width, l.cost};
    uint64_t h = NavHashBytes(v, sizeof(v));
    const int32_t w[] = {l.bidirectional ? 1 : 0, l.area};
    h = NavHashBytes(w, sizeof(w), h);
    uint32_t id = static_cast<uint32_t>(h ^ (h >> 32));
    // Counts upwards past zero, which means no id yet, and past ids held by other records. Two
    // links with identical fields therefore get neighbouring ids.
    for (;; ++id) {
        if (id == 0) continue;
        bool taken = false;
        for (auto& o : links_) taken = taken || (o.get() != &l && o->userId == id);
        if (!taken) return id;
    }
}

NavLinkDesc NavLinks::DescFor(const NavLinkState& l, const NavBakeConfig& c) {
    NavLinkDesc d;
    d.start = l.bakedStart;
    d.end = l.bakedEnd;
    // The radius has a floor, so a narrow link can still connect: width 1 with agent radius 0.5
    // and cell size 0.2 gives max(0.5, 0.9) = 0.9.
    d.radius = std::max(l.width * 0.5f, c.agentRadius + 2 * c.cellSize);
    d.bidirectional = l.bidirectional;
    d.polyArea = costs_.LinkPolyArea(l.cost, l.area);
    d.polyFlags = static_cast<uint16_t>(1u << l.area);
    d.userId = l.userId;
    return d;
}

// Disabled links are included, so switching one leaves the tile's hash unchanged.
std::vector<NavLinkDesc> NavLinks::InTile(const NavSurfaceState& s, const NavTileKey& key) {
    std::vector<NavLinkDesc> out;
    for (auto& l : links_) {
        if (!StartsInSurface(*l, s) || tiles_.TileOf(l->bakedStart) != key) continue;
        out.push_back(DescFor(*l, s.config));
    }
    // Hash depends on order, so sorting makes it independent of the order in which links were
    // added.
    std::sort(out.begin(), out.end(),
              [](const NavLinkDesc& a, const NavLinkDesc& b) { return a.userId < b.userId; });
    return out;
}

// Each step seeds the next, and an empty list returns the seed itself.
uint64_t NavLinks::Hash(const std::vector<NavLinkDesc>& descs, uint64_t seed) {
    uint64_t h = seed;
    for (const auto& d : descs) {
        const float v[] = {d.start.x, d.start.y, d.start.z, d.end.x, d.end.y, d.end.z, d.radius};
        h = NavHashBytes(v, sizeof(v), h);
        const uint32_t w[] = {d.userId, d.bidirectional ? 1u : 0u, d.polyArea, d.polyFlags};
        h = NavHashBytes(w, sizeof(w), h);
    }
    return h;
}

void NavLinks::Refresh() {
    dtNavMesh* mesh = tiles_.Mesh();
    // Old references may name tiles that have since been replaced.
    for (auto& l : links_) l->polys.clear();
    if (mesh) {
        // The const overload of getTile is the public one; a call through the non-const pointer
        // would pick the private one.
        const dtNavMesh* cm = mesh;
        for (int i = 0; i < mesh->getMaxTiles(); ++i) {
            const dtMeshTile* tile = cm->getTile(i);
            if (!tile || !tile->header) continue;
            const dtPolyRef base = mesh->getPolyRefBase(tile);
            for (int k = 0; k < tile->header->offMeshConCount; ++k) {
                const dtOffMeshConnection& con = tile->offMeshCons[k];
                // A connection stores its polygon's index within the tile, and combining it with
                // the tile's base gives the full reference.
                for (auto& l : links_)
                    if (l->userId == con.userId) l->polys.push_back(base | con.poly);
            }
        }
    }
    for (auto& l : links_) {
        // An enabled link of area 3 gets 1 << 3 = 8; a disabled one has the disabled bit added.
        const uint16_t flags =
            static_cast<uint16_t>((1u << l->area) | (l->enabled ? 0 : NavMeshBaker::kDisabledFlag));
        bool start = false, end = false;
        for (dtPolyRef ref : l->polys) {
            mesh->setPolyFlags(ref, flags);
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
            // On an off-mesh polygon, Detour numbers links at the start as edge 0 and those at the
            // end as edge 1, so the edges present tell which ends joined the ground.
            for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                start = start || tile->links[k].edge == 0;
                end = end || tile->links[k].edge == 1;
            }
        }
        // Without a mesh there is nothing to check, and FixEnds below needs one.
        if (!l->enabled || !mesh || l->warned) continue;
        // An end on a surface that is switched off is away for now: moving it onto the ground that
        // is left would join the link to the wrong place for good.
        if (!start && surfaces_.InInactiveSurface(l->bakedStart)) start = true;
        if (!end && surfaces_.InInactiveSurface(l->bakedEnd)) end = true;
        if ((!start || !end) && !l->fixTried) {
            // Set before the attempt, so an end that still fails cannot cause endless re-bakes;
            // Read clears it when the link changes.
            l->fixTried = true;
            if (FixEnds(*l, !start, !end)) continue;  // re-baked at this flush, checked again after
        }
        if (!start && !end) {
            l->warned = true;
            Log::Warning(Str("NavMeshLink '", l->name,
                             "': neither end is on the navigation mesh; the link is unused"));
        } else if (!start || !end) {
            Log::Debug(Str("NavMeshLink '", l->name, "': one end is not on the navigation mesh"));
        }
    }
}

// Moves failed ends onto the nearest polygon (a little inside it); true when one moved.
bool NavLinks::FixEnds(NavLinkState& l, bool fixStart, bool fixEnd) {
    dtNavMesh* mesh = tiles_.Mesh();
    dtNavMeshQuery* query = tiles_.Query();
    bool moved = false;
    const glm::vec3 oldStart = l.bakedStart;
    auto snap = [&](glm::vec3& p) {
        dtQueryFilter all;
        // Accepts polygons of any area, disabled ones included.
        all.setIncludeFlags(0xffff);
        all.setExcludeFlags(0);
        // Half the search box's width: 1.5 m for a link 1 m wide, 2 m for one 4 m wide.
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
        // Steps at most 5 cm horizontally towards the middle, away from the polygon's border, and
        // never past the middle: from 3 cm away it moves 3 cm.
        if (glm::length(in) > 1e-4f) q += glm::normalize(in) * std::min(0.05f, glm::length(in));
        // A shift under 2 cm within the same tile is not worth a re-bake.
        if (tiles_.TileOf(q) == tiles_.TileOf(p) && glm::distance(q, p) < 0.02f) return;
        p = q;
        moved = true;
    };
    if (fixStart) snap(l.bakedStart);
    if (fixEnd) snap(l.bakedEnd);
    if (moved) {
        // The connection lives in its start's tile, so this covers a moved end as well; the second
        // mark matters when the start changed tile.
        surfaces_.MarkTileAt(oldStart);
        surfaces_.MarkTileAt(l.bakedStart);
    }
    return moved;
}

NavMeshLink* NavLinks::ForUserId(uint32_t userId) const {
    for (auto& l : links_)
        if (l->userId == userId) return l->comp;
    return nullptr;
}

}  // namespace engine
