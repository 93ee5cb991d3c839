/*
 * Answers questions about a world's Detour mesh and draws that mesh as debug lines. Each question
 * first resets its output, calls Flush so that pending changes reach the mesh, and gives up when
 * there is no query object or an input is not finite. It then builds a filter from the area mask,
 * snaps the given points onto polygons and hands the polygon refs to Detour. DrawMesh does not
 * call Flush: it draws the mesh as it stands.
 */
#include "engine/navigation/NavQueries.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavTiles.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

namespace {

// Size of the stack buffers for polygons and corners. A longer polygon path is cut off here, so it
// ends short of the target and counts as partial.
constexpr int kMaxPath = 256;

bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
glm::vec3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}
// A free function because findRandomPointAroundCircle takes a plain function pointer for its
// random numbers.
float Frand() {
    return Random::Global().Value();
}

}  // namespace

bool NavQueries::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = Finite(point) ? point : glm::vec3(0);
    world_.Flush();
    if (!world_.DetourQuery() || !Finite(point) || !std::isfinite(maxDistance) || maxDistance <= 0)
        return false;
    dtQueryFilter filter;
    world_.FillFilter(filter, areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    world_.DetourQuery()->findNearestPoly(&point.x, ext, &filter, &ref, nearest);
    if (!ref) return false;
    const glm::vec3 p = FromDt(nearest);
    const float d = glm::distance(p, point);
    // The search volume is a box, so its corners reach past maxDistance. With maxDistance 2, a
    // point offset by 1.5 on each axis is inside the box but about 2.6 away, and is refused here.
    if (d > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The unchecked lookup is enough: the ref was just returned by the query and the mesh has not
    // changed since.
    world_.DetourMesh()->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.hit = true;
    hit.position = p;
    hit.normal = {0, 1, 0};
    hit.distance = d;
    // Areas are stored in the mesh one higher than callers number them, so a stored 1 is reported
    // as area 0.
    hit.area = std::clamp(static_cast<int>(poly->getArea()) - 1, 0, NavGeometry::kMaxArea);
    return true;
}

bool NavQueries::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                               NavMeshPath& path) {
    path.Clear();
    world_.Flush();
    // Fetched after Flush, because a bake can be what creates the mesh and its query.
    dtNavMeshQuery* q = world_.DetourQuery();
    if (!q || !Finite(source) || !Finite(target)) return false;
    dtQueryFilter filter;
    world_.FillFilter(filter, areaMask);
    const glm::vec3 ext = world_.PlacementExtents();
    dtPolyRef startRef = 0, endRef = 0;
    float spos[3], epos[3];
    q->findNearestPoly(&source.x, &ext.x, &filter, &startRef, spos);
    q->findNearestPoly(&target.x, &ext.x, &filter, &endRef, epos);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPath];
    int n = 0;
    q->findPath(startRef, endRef, spos, epos, &filter, polys, &n, kMaxPath);
    if (n == 0) return false;
    // When the target cannot be reached, findPath returns the route to the polygon it found
    // nearest to it. The end point must then move onto that last polygon, or the corners would run
    // on to a place outside the corridor.
    const bool partial = polys[n - 1] != endRef;
    if (partial) q->closestPointOnPoly(polys[n - 1], epos, epos, nullptr);
    float straight[kMaxPath * 3];
    int ns = 0;
    q->findStraightPath(spos, epos, polys, n, straight, nullptr, nullptr, &ns, kMaxPath);
    for (int i = 0; i < ns; ++i) path.corners.push_back(FromDt(&straight[i * 3]));
    if (path.corners.empty()) return false;
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavQueries::FindClosestEdge(const glm::vec3& point, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = Finite(point) ? point : glm::vec3(0);
    world_.Flush();
    dtNavMeshQuery* q = world_.DetourQuery();
    if (!q || !Finite(point)) return false;
    dtQueryFilter filter;
    world_.FillFilter(filter, areaMask);
    const glm::vec3 ext = world_.PlacementExtents();
    dtPolyRef ref = 0;
    float pos[3];
    q->findNearestPoly(&point.x, &ext.x, &filter, &ref, pos);
    if (!ref) return false;
    constexpr float kMaxRadius = 100.0f;
    // The distance is measured from the snapped position, not from the caller's point. Detour
    // leaves it at the search radius when it meets no wall, so a value of 100 or more means no
    // edge was found.
    float dist = kMaxRadius, hitPos[3], hitNormal[3];
    if (dtStatusFailed(q->findDistanceToWall(ref, pos, kMaxRadius, &filter, &dist, hitPos, hitNormal)) ||
        dist >= kMaxRadius)
        return false;
    hit.hit = true;
    hit.position = FromDt(hitPos);
    hit.normal = FromDt(hitNormal);
    hit.distance = dist;
    return true;
}

// Returns true when the way is blocked, and also when the ray cannot be cast at all: no mesh, a
// non-finite input or no polygon near the source. In those cases hit holds only the source
// position.
bool NavQueries::Raycast(const glm::vec3& source, const glm::vec3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = Finite(source) ? source : glm::vec3(0);
    world_.Flush();
    dtNavMeshQuery* q = world_.DetourQuery();
    if (!q || !Finite(source) || !Finite(target)) return true;
    dtQueryFilter filter;
    world_.FillFilter(filter, areaMask);
    const glm::vec3 ext = world_.PlacementExtents();
    glm::vec3 start;
    // A snapped point often lies exactly on a polygon edge, where the ray's edge tests are
    // unreliable, so the start is taken slightly inside.
    const dtPolyRef ref = static_cast<dtPolyRef>(NavTiles::NearestInside(*q, source, ext, &filter, start));
    if (!ref) return true;
    const float spos[3] = {start.x, start.y, start.z};
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPath];
    int n = 0;
    q->raycast(ref, spos, &target.x, &filter, &t, normal, polys, &n, kMaxPath);
    const glm::vec3 s = FromDt(spos);
    // Detour reports a huge t when the ray reaches its end, and otherwise the fraction travelled.
    // From x = 0 to x = 8, t = 0.25 stops at x = 2.
    const bool blocked = t <= 1.0f;
    glm::vec3 p = blocked ? s + (target - s) * t : target;
    if (n > 0) {
        float h = p.y;
        // The ray runs in the horizontal plane, so the height comes from the last polygon crossed;
        // if that fails, the interpolated height stays.
        if (dtStatusSucceed(q->getPolyHeight(polys[n - 1], &p.x, &h))) p.y = h;
    }
    hit.hit = blocked;
    hit.position = p;
    hit.normal = blocked ? FromDt(normal) : glm::vec3(0);
    hit.distance = glm::distance(glm::vec2(s.x, s.z), glm::vec2(p.x, p.z));
    return blocked;
}

bool NavQueries::RandomPoint(const glm::vec3& center, float radius, int areaMask, glm::vec3& result) {
    result = Finite(center) ? center : glm::vec3(0);
    world_.Flush();
    dtNavMeshQuery* q = world_.DetourQuery();
    if (!q || !Finite(center) || !std::isfinite(radius) || radius <= 0) return false;
    dtQueryFilter filter;
    world_.FillFilter(filter, areaMask);
    const float ext[3] = {radius, radius, radius};
    dtPolyRef startRef = 0;
    float nearest[3];
    q->findNearestPoly(&center.x, ext, &filter, &startRef, nearest);
    if (!startRef) return false;
    // The query picks a polygon touching the circle, then any point of it: keep only points
    // inside the radius (horizontally and vertically).
    for (int attempt = 0; attempt < 24; ++attempt) {
        dtPolyRef ref = 0;
        float pt[3];
        // An error ends the attempts, while a point outside the radius only uses up one of them.
        // Both lead to the fallback below.
        if (dtStatusFailed(
                q->findRandomPointAroundCircle(startRef, &center.x, radius, &filter, Frand, &ref, pt)))
            break;
        glm::vec3 p = FromDt(pt);
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(center.x, center.z)) <= radius &&
            std::abs(p.y - center.y) <= radius) {
            result = p;
            return true;
        }
    }
    // Falls back to the mesh point nearest the centre, which can still be too far away because it
    // was searched for in a box.
    const glm::vec3 p = FromDt(nearest);
    if (glm::distance(p, center) > radius) return false;
    result = p;
    return true;
}

void NavQueries::DrawMesh(const NavLineFn& line) {
    if (!world_.DetourMesh() || !line) return;
    const dtNavMesh* m = world_.DetourMesh();
    const Color inner(0.2f, 0.5f, 0.9f, 0.35f), edge(0.3f, 0.8f, 1.0f, 1.0f),
        disabled(0.6f, 0.2f, 0.2f, 0.6f);
    const Color linkOn(1.0f, 0.8f, 0.1f, 1.0f), linkOff(0.5f, 0.4f, 0.2f, 0.6f);
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* tile = m->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            const bool off = poly.flags & NavMeshBaker::kDisabledFlag;
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                line(FromDt(&tile->verts[poly.verts[0] * 3]), FromDt(&tile->verts[poly.verts[1] * 3]),
                     off ? linkOff : linkOn);
                continue;
            }
            for (int v = 0; v < poly.vertCount; ++v) {
                const int next = (v + 1) % poly.vertCount;
                const bool boundary = poly.neis[v] == 0;
                // An internal edge stores its neighbour's index plus one, and the polygon with the
                // lower index draws it. Polygon 5 skips its edge to polygon 3 (4 <= 6), while
                // polygon 3 draws it (6 > 4). Edges leading to another tile carry DT_EXT_LINK and
                // are not skipped.
                if (!boundary && poly.neis[v] <= static_cast<unsigned short>(p + 1) &&
                    !(poly.neis[v] & DT_EXT_LINK))
                    continue;  // internal edges once
                glm::vec3 a = FromDt(&tile->verts[poly.verts[v] * 3]),
                          b = FromDt(&tile->verts[poly.verts[next] * 3]);
                line(a, b, off ? disabled : boundary ? edge : inner);
            }
        }
    }
}
}  // namespace engine
