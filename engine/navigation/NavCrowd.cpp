/*
 * Moves agents over the navigation mesh with a Detour crowd and writes the results into their
 * transforms. Add hands out a slot that outlives the crowd agent behind it: an agent without mesh
 * nearby is detached but keeps its destination for the next attach. Plan searches paths at once
 * and installs them in the agent's corridor instead of queueing a crowd request. Links are crossed
 * under this code's control, from Walking through Approaching to OnLink, until CompleteOffMeshLink
 * returns the agent to walking. Update carries settings and outside moves into the crowd, steps
 * it, then handles arrival, links and transforms.
 */
#include "engine/navigation/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavTiles.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

namespace {

// Longest path Plan keeps, in polygons. A longer route is cut here, ends on another polygon than
// the target's and so counts as partial.
constexpr int kMaxPath = 256;
constexpr int kLinkLookAhead = 8;         // corridor polygons searched for the next link
constexpr float kArrivalEpsilon = 0.05f;  // [m] closer than this to the target counts as arrived
// [m] a destination off the mesh (a jumping player) is taken to the mesh point this near it.
const glm::vec3 kDestinationExtents{3.0f, 5.0f, 3.0f};

bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
glm::vec3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}
void ToDt(const glm::vec3& v, float* p) {
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
}
// NaN and infinity both give the fallback, not a limit; std::clamp alone would let NaN through.
float Sane(float v, float fallback, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Walking: the crowd steers. Approaching: this code moves the agent straight to the link's start.
// OnLink: the game moves the transform.
enum class Mode { Walking, Approaching, OnLink };

// State of one agent, kept across detaching and attaching. A null comp marks a free slot; a set
// comp with idx -1 is an agent that has no place in the crowd.
struct Slot {
    NavMeshAgent* comp = nullptr;
    int idx = -1;                // crowd agent, -1 while detached
    bool pendingAttach = false;  // try at the next update (the mesh may not be baked yet)
    bool lostMesh = false;       // its ground went away: re-attach quietly when ground returns
    Mode mode = Mode::Walking;
    bool hasDestination = false;
    glm::vec3 destination{0};  // as asked
    glm::vec3 target{0};       // as used (end of a partial path)
    // Result of the last plan. Arrival does not change it, so HasPath stays true at the target.
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    bool stopped = false;
    // Latched by Update when the target is reached and cleared by Plan, so arrival is handled once
    // per plan.
    bool arrived = false;
    // Set when a new destination or a mesh change comes during a link crossing;
    // CompleteOffMeshLink then plans from the far end.
    bool replanAfterLink = false;
    OffMeshLinkData link;
    glm::vec3 approachVel{0};
    // Last position written to the transform, offset included. Update compares the transform with
    // it to notice moves from outside.
    glm::vec3 written{0};
    bool hasWritten = false;
    bool warnedSpeed = false;
    // Index into filterMasks, which is also the crowd's filter number.
    int filter = 0;
    // The component's settings as last handed to the crowd: unchanged settings cost one compare.
    struct Settings {
        float radius, height, acceleration, speed;
        int priority, areaMask;
        NavAvoidanceQuality quality;
        bool operator==(const Settings&) const = default;
    } synced{};
    bool hasSynced = false;
    // The corridor's next link as last looked up, kept while the corridor ahead is the same.
    dtPolyRef linkKeyHead = 0, linkKeyTail = 0, nextLink = 0;
    // -1 matches no real count, so the first lookup is always computed.
    int linkKeyCount = -1;
    uint64_t linkKeyVersion = 0;
    glm::vec3 nextLinkStart{0};
};

}  // namespace

struct NavCrowd::Impl {
    NavWorld& world;
    // Null until OnMeshCreated succeeds. A slot with idx >= 0 implies that the crowd exists.
    dtCrowd* crowd = nullptr;
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
    // The position in this list is the crowd's filter number. Entry 0 accepts all areas and is the
    // fallback when filters run out.
    std::vector<int> filterMasks{kAllNavAreas};
    uint64_t seenVersion = 0;

    explicit Impl(NavWorld& w) : world(w) {}
    ~Impl() { dtFreeCrowd(crowd); }

    dtNavMeshQuery* Query() const { return world.DetourQuery(); }
    const dtQueryFilter* Filter(const Slot& s) const { return crowd->getFilter(s.filter); }
    dtCrowdAgent* Agent(const Slot& s) const { return s.idx >= 0 ? crowd->getEditableAgent(s.idx) : nullptr; }
    // Null for an out-of-range or free slot. The pointer goes into a vector, so it must not be
    // held across Add, which can grow it.
    Slot* Get(int slot) {
        return slot >= 0 && slot < static_cast<int>(slots.size()) && slots[slot].comp ? &slots[slot]
                                                                                      : nullptr;
    }

    // Finds or registers the filter for a mask, so agents with equal masks share one. Masks are
    // never removed; once the crowd's filters are used up, a new mask gets filter 0.
    int FilterFor(int mask) {
        for (size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == mask) return static_cast<int>(i);
        if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            Log::WarningOnce("navfilters",
                             "Navigation: too many different agent area masks; extra ones walk all areas");
            return 0;
        }
        filterMasks.push_back(mask);
        if (crowd)
            world.FillFilter(*crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1)), mask);
        return static_cast<int>(filterMasks.size() - 1);
    }

    // Each Detour filter holds its own copy of the prices, so this has to run again whenever area
    // costs or link classes change.
    void RefreshFilters() {
        for (size_t i = 0; i < filterMasks.size(); ++i)
            world.FillFilter(*crowd->getEditableFilter(static_cast<int>(i)), filterMasks[i]);
    }

    // Translates the component's settings into crowd parameters and, as a side effect, sets
    // s.filter and may register a new filter.
    dtCrowdAgentParams ParamsFor(Slot& s) {
        NavMeshAgent& a = *s.comp;
        dtCrowdAgentParams p{};
        p.radius = Sane(a.radius, 0.5f, 0.05f, 10.0f);
        p.height = Sane(a.height, 2.0f, 0.1f, 50.0f);
        p.maxAcceleration = Sane(a.acceleration, 8.0f, 0.0f, 1000.0f);
        p.maxSpeed = Sane(a.speed, 0.0f, 0.0f, 1000.0f);
        if (p.maxSpeed <= 0 && !s.warnedSpeed) {
            s.warnedSpeed = true;
            Log::Warning(Str("NavMeshAgent '", a.GetGameObject().Name(), "': speed is ", a.speed,
                             "; the agent will not move"));
        }
        // Both ranges grow with the body: a radius of 0.5 m gives 6 m for neighbours and walls and
        // 15 m for straightening the path.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        const int priority = std::clamp(a.avoidancePriority, 0, 99);
        // Priority 0 gives a weight of 0, 50 gives 2 and 99 gives 3.96; a higher weight pushes
        // this agent harder away from its neighbours.
        p.separationWeight = 2.0f * static_cast<float>(priority) / 50.0f;
        p.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.avoidanceQuality != NavAvoidanceQuality::None) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            // The enum value less one picks one of the four presets that OnMeshCreated stores in
            // the crowd.
            p.obstacleAvoidanceType =
                static_cast<unsigned char>(std::clamp(static_cast<int>(a.avoidanceQuality) - 1, 0, 3));
        }
        s.filter = FilterFor(a.areaMask);
        p.queryFilterType = static_cast<unsigned char>(s.filter);
        return p;
    }

    // Needs an attached agent. Raw settings are compared first, then the derived parameters, so a
    // change that clamps to the same value does not touch the crowd: priorities 120 and 150 both
    // become 99.
    void SyncParams(Slot& s) {
        const NavMeshAgent& a = *s.comp;
        const Slot::Settings now{a.radius,   a.height,          a.acceleration, a.speed, a.avoidancePriority,
                                 a.areaMask, a.avoidanceQuality};
        if (s.hasSynced && now == s.synced) return;
        s.synced = now;
        s.hasSynced = true;
        dtCrowdAgent* ag = Agent(s);
        dtCrowdAgentParams p = ParamsFor(s);
        const dtCrowdAgentParams& q = ag->params;
        if (p.radius != q.radius || p.height != q.height || p.maxAcceleration != q.maxAcceleration ||
            p.maxSpeed != q.maxSpeed || p.separationWeight != q.separationWeight ||
            p.updateFlags != q.updateFlags || p.obstacleAvoidanceType != q.obstacleAvoidanceType ||
            p.queryFilterType != q.queryFilterType) {
            crowd->updateAgentParameters(s.idx, &p);
            // Lets the warning about zero speed appear again if the speed drops to zero later.
            if (p.maxSpeed > 0) s.warnedSpeed = false;
        }
    }

    // Leads from the mesh position to the transform: added when writing the transform, subtracted
    // when reading it back.
    glm::vec3 Offset(const Slot& s) const {
        return {0, std::isfinite(s.comp->baseOffset) ? s.comp->baseOffset : 0.0f, 0};
    }

    // Searches for the mesh point near p that the filter accepts, within the world's placement
    // extents unless others are given. On false, ref is 0 and out must not be used.
    bool Nearest(const glm::vec3& p, const dtQueryFilter* f, dtPolyRef& ref, glm::vec3& out,
                 const glm::vec3* extents = nullptr) const {
        ref = 0;
        if (!Query() || !Finite(p)) return false;
        const glm::vec3 ext = extents ? *extents : world.PlacementExtents();
        ref = static_cast<dtPolyRef>(NavTiles::NearestInside(*Query(), p, ext, f, out));
        return ref != 0;
    }

    // Takes the agent out of the crowd and ends any link crossing. Destination, stopped flag and
    // status are kept, so that a later Attach can resume the way.
    void Detach(Slot& s) {
        if (s.idx >= 0) crowd->removeAgent(s.idx);
        s.idx = -1;
        s.mode = Mode::Walking;
        s.link = OffMeshLinkData{};
        s.approachVel = glm::vec3(0);
    }

    void WriteTransform(Slot& s, const glm::vec3& navPos) {
        Transform& t = s.comp->GetTransform();
        s.written = navPos + Offset(s);
        t.SetPosition(s.written);
        s.hasWritten = true;
    }

    // Puts a detached agent on the mesh at (or near) `position`; false when no mesh is near.
    bool Attach(Slot& s, const glm::vec3& position) {
        if (!crowd) return false;
        // Has to come first: it sets s.filter, which the search below uses.
        dtCrowdAgentParams p = ParamsFor(s);
        dtPolyRef ref = 0;
        glm::vec3 on;
        if (!Nearest(position, crowd->getFilter(s.filter), ref, on)) return false;
        const int idx = crowd->addAgent(&on.x, &p);
        if (idx < 0) {
            Log::WarningOnce("navcrowdfull", "Navigation: too many agents; extra agents stay detached");
            return false;
        }
        dtCrowdAgent* ag = crowd->getEditableAgent(idx);
        // addAgent does a placement search of its own, which may find another polygon or none. The
        // polygon and point found above replace its result.
        ag->corridor.reset(ref, &on.x);
        ag->boundary.reset();
        ToDt(on, ag->npos);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        s.idx = idx;
        s.mode = Mode::Walking;
        s.pendingAttach = false;
        s.lostMesh = false;
        WriteTransform(s, on);
        // Covers a destination given while detached as well as one kept from before the mesh was
        // lost.
        if (s.hasDestination && !s.stopped) Plan(s);
        return true;
    }

    // Replaces the crowd's target with a request for zero velocity. This discards the target state
    // that Plan set up, so moving again takes a new Plan.
    void Stop(Slot& s) {
        if (s.idx < 0) return;
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(s.idx, zero);
    }

    // Searches a path from the agent to s.destination and installs it. While detached or on a link
    // it searches nothing and only returns whether the agent is in the crowd. When no path is
    // found, the agent is stopped and the status is Invalid.
    bool Plan(Slot& s) {
        s.arrived = false;
        s.target = s.destination;
        dtCrowdAgent* ag = Agent(s);
        if (!ag || s.mode != Mode::Walking) return s.idx >= 0;
        dtNavMeshQuery* q = Query();
        const dtQueryFilter* f = Filter(s);
        dtPolyRef startRef = ag->corridor.getFirstPoly();
        // A polygon that is gone or that the filter now refuses cannot start a search, so the
        // agent is first put on the nearest accepted one.
        if (!q->isValidPolyRef(startRef, f)) {
            glm::vec3 on;
            if (!Nearest(FromDt(ag->npos), f, startRef, on)) {
                s.status = NavMeshPathStatus::Invalid;
                Stop(s);
                return false;
            }
            ag->corridor.reset(startRef, &on.x);
            ToDt(on, ag->npos);
        }
        dtPolyRef endRef = 0;
        glm::vec3 end;
        dtPolyRef path[kMaxPath];
        int n = 0;
        if (Nearest(s.destination, f, endRef, end, &kDestinationExtents))
            q->findPath(startRef, endRef, ag->npos, &end.x, f, path, &n, kMaxPath);
        if (n == 0) {
            s.status = NavMeshPathStatus::Invalid;
            Stop(s);
            return false;
        }
        // When the end cannot be reached, findPath returns the route that comes closest. Its last
        // polygon then differs from endRef, and the target becomes the point of that polygon
        // nearest to the wanted end.
        const bool partial = path[n - 1] != endRef;
        if (partial) q->closestPointOnPoly(path[n - 1], &end.x, &end.x, nullptr);
        s.target = end;
        s.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
        // Fills in what the crowd's own request handling would otherwise set, so the path is valid
        // at once. targetRef is the path's last polygon even for a partial path; otherwise the
        // crowd would see a path that falls short of its target and plan again.
        ag->corridor.setCorridor(&end.x, path, n);
        ag->boundary.reset();
        ag->partial = partial;
        ag->targetRef = path[n - 1];
        ToDt(end, ag->targetPos);
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0;
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        // The crowd takes a link by itself once within 2.25 radii of it; see whether the new
        // path starts with one close by, before the next crowd update.
        ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                                DT_CROWDAGENT_MAX_CORNERS, q, f);
        // A stopped agent gets its path and status too, for Corners and PathStatus, but is held in
        // place.
        if (!s.stopped)
            CheckLink(s, 0);
        else
            Stop(s);
        return true;
    }

    // The first link among the next few polygons of the agent's corridor, or 0. The corner flags
    // are not enough: when the agent, the link and the target line up, the funnel now and then
    // hands the link's flag to no corner at all, and the crowd then takes the link by itself.
    dtPolyRef NextLink(Slot& s, const dtCrowdAgent& ag, glm::vec3& start) const {
        const dtPolyRef* path = ag.corridor.getPath();
        const int n = std::min(ag.corridor.getPathCount(), kLinkLookAhead);
        if (n <= 0) return 0;
        // The first and last polygon searched, their number and the mesh version form the cache
        // key. A result of no link is cached as well.
        if (s.linkKeyHead == path[0] && s.linkKeyTail == path[n - 1] && s.linkKeyCount == n &&
            s.linkKeyVersion == world.MeshVersion()) {
            start = s.nextLinkStart;
            return s.nextLink;
        }
        s.linkKeyHead = path[0];
        s.linkKeyTail = path[n - 1];
        s.linkKeyCount = n;
        s.linkKeyVersion = world.MeshVersion();
        s.nextLink = 0;
        const dtNavMesh* mesh = world.DetourMesh();
        // Starts at 1 because the polygon before the link tells Detour from which side it is
        // entered, and so which end is the start.
        for (int i = 1; i < n; ++i) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(mesh->getTileAndPolyByRef(path[i], &tile, &poly))) break;
            if (poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            float a[3], b[3];
            if (dtStatusFailed(mesh->getOffMeshConnectionPolyEndPoints(path[i - 1], path[i], a, b))) break;
            s.nextLink = path[i];
            s.nextLinkStart = FromDt(a);
            break;
        }
        start = s.nextLinkStart;
        return s.nextLink;
    }

    // Takes the agent out of the crowd's steering once the next link is within reach. Does nothing
    // when no link is near.
    void CheckLink(Slot& s, float dt) {
        dtCrowdAgent* ag = Agent(s);
        glm::vec3 c;
        const dtPolyRef linkRef = NextLink(s, *ag, c);
        if (!linkRef) return;
        // One step of travel and a margin are added to the crowd's own trigger distance so that
        // this code acts first. Radius 0.5, speed 3.5 and dt 0.02 give 1.125 + 0.07 + 0.1 = 1.295
        // m.
        const float reach = ag->params.radius * 2.25f + ag->params.maxSpeed * dt + 0.1f;
        if (dtVdist2DSqr(ag->npos, &c.x) > reach * reach) return;
        dtPolyRef refs[2];
        float start[3], end[3];
        // Drops the corridor up to and including the link. What remains starts on the far side,
        // ready to be walked after the crossing.
        if (!ag->corridor.moveOverOffmeshConnection(linkRef, refs, start, end, Query())) return;
        ag->state = DT_CROWDAGENT_STATE_OFFMESH;  // the crowd leaves it alone; others still avoid it
        ag->ncorners = 0;
        ag->nneis = 0;
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        s.mode = Mode::Approaching;
        s.link = OffMeshLinkData{};
        s.link.startPos = FromDt(start);
        s.link.endPos = FromDt(end);
        if (const dtOffMeshConnection* con = world.DetourMesh()->getOffMeshConnectionByRef(linkRef))
            s.link.owner = Ref<NavMeshLink>(world.LinkForUserId(con->userId));
    }

    // Moves an agent that has left its path for a link towards the link's start.
    void Approach(Slot& s, float dt) {
        dtCrowdAgent* ag = Agent(s);
        const glm::vec3 pos = FromDt(ag->npos);
        const glm::vec3 to = s.link.startPos - pos;
        const float dist = glm::length(to);
        const float step = ag->params.maxSpeed * dt;
        // Snaps to the start when it lies within this step, so the agent cannot overshoot it: at 3
        // m/s and dt 0.1 the step is 0.3 m, and with 0.25 m left the link begins. Only here does
        // the link data become valid.
        if (dist <= step || dist < 1e-4f) {
            ToDt(s.link.startPos, ag->npos);
            s.approachVel = glm::vec3(0);
            s.mode = Mode::OnLink;
            s.link.valid = true;
        } else if (step > 0) {
            s.approachVel = to / dist * ag->params.maxSpeed;
            ToDt(pos + to / dist * step, ag->npos);
        }
        // The crowd does not move this agent now, but its neighbours read this velocity to avoid
        // it.
        ToDt(s.approachVel, ag->vel);
    }

    // Turns about the vertical axis towards the direction of travel, by at most angularSpeed * dt:
    // 120 degrees per second and dt 0.05 allow 6 degrees. Below 0.05 m/s of horizontal speed the
    // heading is kept, since the direction of so small a velocity means little.
    void Turn(Slot& s, const glm::vec3& vel, float dt) {
        if (glm::length(glm::vec2(vel.x, vel.z)) < 0.05f) return;
        Transform& t = s.comp->GetTransform();
        const glm::vec3 f = t.Forward();
        float yaw = std::atan2(f.x, f.z);
        const float want = std::atan2(vel.x, vel.z);
        // Brings the difference within half a turn, so the agent turns the short way: from 170 to
        // -170 degrees the raw -340 becomes +20.
        float diff = std::remainder(want - yaw, 6.2831853f);
        const float maxTurn = glm::radians(Sane(s.comp->angularSpeed, 120.0f, 0.0f, 1e6f)) * dt;
        yaw += std::clamp(diff, -maxTurn, maxTurn);
        t.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }

    // Brings the mesh up to date and places an agent that was enabled since the last update, so
    // that orders given right after enabling work.
    Slot* Prepare(int slot, bool placeFirst = true) {
        world.Flush();
        Slot* s = Get(slot);
        if (s && s->pendingAttach && crowd) {
            // Warp passes false because it places the agent itself; an attach at the old position
            // could warn needlessly.
            if (placeFirst)
                TryFirstAttach(*s);
            else
                s->pendingAttach = false;
        }
        return s;
    }

    void TryFirstAttach(Slot& s) {
        // Cleared before the attempt, so a failure warns once. The agent then stays detached until
        // a Warp succeeds, as AfterMeshChange retries only agents marked lostMesh.
        s.pendingAttach = false;
        if (!Attach(s, s.comp->GetTransform().Position() - Offset(s)))
            Log::Warning(Str("NavMeshAgent '", s.comp->GetGameObject().Name(),
                             "': not close enough to the navigation mesh; Warp it onto the mesh"));
    }

    // A complete path whose polygons all still pass the agent's filter: the mesh change (ground
    // added elsewhere, a link opened) leaves it as it was.
    bool CorridorIntact(const Slot& s) const {
        const dtCrowdAgent* ag = crowd->getAgent(s.idx);
        // A partial path is never intact: the change may have opened the rest of the way.
        if (s.status != NavMeshPathStatus::Complete) return false;
        const dtQueryFilter* f = Filter(s);
        const dtPolyRef* path = ag->corridor.getPath();
        for (int i = 0; i < ag->corridor.getPathCount(); ++i)
            if (!Query()->isValidPolyRef(path[i], f)) return false;
        return true;
    }

    // `costsChanged`: travel costs moved, so every path is planned again; otherwise only the paths
    // the change broke or that ended short of their target.
    void AfterMeshChange(bool costsChanged) {
        // Comes first because the validity checks and searches below go through these filters.
        RefreshFilters();
        for (size_t i = 0; i < slots.size(); ++i) {
            Slot& s = slots[i];
            if (!s.comp) continue;
            if (s.idx < 0) {
                // Tries again without a warning; the agent stays marked until an attach succeeds.
                if (s.lostMesh) Attach(s, s.comp->GetTransform().Position() - Offset(s));
                continue;
            }
            if (s.mode != Mode::Walking) {
                // The crossing is not interrupted; the new plan waits for CompleteOffMeshLink.
                if (costsChanged || !CorridorIntact(s)) s.replanAfterLink = true;
                continue;
            }
            if (!costsChanged && s.hasDestination && CorridorIntact(s)) continue;
            dtCrowdAgent* ag = Agent(s);
            const dtQueryFilter* f = Filter(s);
            // Agents without a destination get here too, since the ground they stand on may be
            // gone.
            if (!Query()->isValidPolyRef(ag->corridor.getFirstPoly(), f)) {
                dtPolyRef ref;
                glm::vec3 on;
                if (!Nearest(FromDt(ag->npos), f, ref, on)) {
                    Detach(s);
                    // Set after Detach so that the next mesh change tries to attach the agent
                    // again. Its destination is kept and planned then.
                    s.lostMesh = true;
                    continue;
                }
                ag->corridor.reset(ref, &on.x);
                ToDt(on, ag->npos);
            }
            if (s.hasDestination && !s.stopped) Plan(s);
        }
    }
};

NavCrowd::NavCrowd(NavWorld& world) : impl_(std::make_unique<Impl>(world)) {}
NavCrowd::~NavCrowd() = default;

// Creates the crowd once; later calls return early. On failure the crowd stays null and agents
// stay detached.
void NavCrowd::OnMeshCreated() {
    Impl& c = *impl_;
    if (c.crowd) return;
    c.crowd = dtAllocCrowd();
    if (!c.crowd || !c.crowd->init(kMaxAgents, 1.0f, c.world.DetourMesh())) {
        Log::Error("Navigation: cannot create the agent crowd");
        dtFreeCrowd(c.crowd);
        c.crowd = nullptr;
        return;
    }
    // Starts from the crowd's defaults, so only the fields set in the loop differ from them.
    // Higher presets sample more velocities and cost more time.
    dtObstacleAvoidanceParams p = *c.crowd->getObstacleAvoidanceParams(0);
    const unsigned char quality[4][3] = {
        {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};  // divisions, rings, depth
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = quality[i][0];
        p.adaptiveRings = quality[i][1];
        p.adaptiveDepth = quality[i][2];
        c.crowd->setObstacleAvoidanceParams(i, &p);
    }
    // Filter 0 is listed from the start but gets its flags and prices only here, before the first
    // agent can attach.
    c.RefreshFilters();
}

void NavCrowd::OnMeshChanged(bool costsChanged) {
    if (impl_->crowd) impl_->AfterMeshChange(costsChanged);
}

// Keeps the component's address, so Remove has to be called before the component goes away.
// Placement is left to the next Update or Prepare, as there may be no mesh yet.
int NavCrowd::Add(NavMeshAgent& agent) {
    Impl& c = *impl_;
    int slot;
    if (!c.freeSlots.empty()) {
        slot = c.freeSlots.back();
        c.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(c.slots.size());
        c.slots.emplace_back();
    }
    c.slots[slot] = Slot{};
    c.slots[slot].comp = &agent;
    c.slots[slot].pendingAttach = true;
    return slot;
}

void NavCrowd::Remove(int slot) {
    Slot* s = impl_->Get(slot);
    if (!s) return;
    // Needs the crowd index that the reset below erases. After the reset comp is null, so removing
    // the slot twice in a row cannot list it as free twice.
    impl_->Detach(*s);
    *s = Slot{};
    impl_->freeSlots.push_back(slot);
}

// A partial path counts as success. A finite target is remembered even when this returns false, so
// a later attach or mesh change can still plan it; one that is not finite leaves the old
// destination in place.
bool NavCrowd::SetDestination(int slot, const glm::vec3& target) {
    Slot* s = impl_->Prepare(slot);
    if (!s || !Finite(target)) return false;
    s->hasDestination = true;
    s->destination = target;
    if (s->idx < 0) {
        s->status = NavMeshPathStatus::Invalid;
        return false;
    }
    // True here only means that the order is taken: the search runs at the far end of the link.
    if (s->mode != Mode::Walking) {
        s->replanAfterLink = true;
        return true;
    }
    return impl_->Plan(*s) && s->status != NavMeshPathStatus::Invalid;
}

// Gives the point that the planner settled on, which for a partial path is its reachable end and
// not the point asked for. Without a destination it is the agent's own position.
glm::vec3 NavCrowd::Destination(int slot) const {
    const Slot* s = impl_->Get(slot);
    if (!s) return glm::vec3(0);
    return s->hasDestination ? s->target : s->comp->GetTransform().Position();
}

void NavCrowd::ResetPath(int slot) {
    Slot* s = impl_->Get(slot);
    if (!s) return;
    s->hasDestination = false;
    s->status = NavMeshPathStatus::Invalid;
    if (dtCrowdAgent* ag = impl_->Agent(*s); ag && s->mode == Mode::Walking) {
        impl_->Stop(*s);
        // Shrinks the corridor to the polygon underfoot, so that no old link is left ahead for
        // CheckLink to take.
        ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
        ag->ncorners = 0;
    }
}

bool NavCrowd::IsStopped(int slot) const {
    const Slot* s = impl_->Get(slot);
    return s && s->stopped;
}

void NavCrowd::SetStopped(int slot, bool stopped) {
    Slot* s = impl_->Prepare(slot);
    if (!s || s->stopped == stopped) return;
    s->stopped = stopped;
    if (s->idx < 0 || s->mode != Mode::Walking) return;
    // Stopping overwrites the crowd's target, so resuming plans the kept destination afresh.
    if (stopped)
        impl_->Stop(*s);
    else if (s->hasDestination)
        impl_->Plan(*s);
}

bool NavCrowd::Warp(int slot, const glm::vec3& position) {
    Slot* s = impl_->Prepare(slot, false);  // placed by the warp itself
    if (!s || !impl_->crowd || !Finite(position)) return false;
    dtPolyRef ref;
    glm::vec3 on;
    // Looked up before detaching, so a warp to a point without mesh leaves an attached agent where
    // it is.
    if (!impl_->Nearest(position, impl_->crowd->getFilter(s->filter), ref, on)) {
        Log::Debug(Str("NavMeshAgent '", s->comp->GetGameObject().Name(),
                       "': no navigation mesh near the warp point"));
        return false;
    }
    // Frees the old crowd agent first, since Attach always adds a new one. This also ends a link
    // crossing, and the pending replan is dropped because Attach plans anyway.
    impl_->Detach(*s);
    s->replanAfterLink = false;
    return impl_->Attach(*s, on);
}

// Zero on a link, where the game does the moving. During the approach the speed comes from
// Approach, otherwise from the crowd.
glm::vec3 NavCrowd::Velocity(int slot) const {
    const Slot* s = impl_->Get(slot);
    if (!s || s->idx < 0 || s->mode == Mode::OnLink) return glm::vec3(0);
    if (s->mode == Mode::Approaching) return s->approachVel;
    return FromDt(impl_->crowd->getAgent(s->idx)->vel);
}

// Sets the velocity from which the crowd's next step starts. Steering then pulls it back towards
// the path within the acceleration limit, so this acts as a push and not as a lasting speed.
void NavCrowd::SetVelocity(int slot, const glm::vec3& velocity) {
    Slot* s = impl_->Get(slot);
    if (!s || s->idx < 0 || s->mode != Mode::Walking || !Finite(velocity)) return;
    dtCrowdAgent* ag = impl_->Agent(*s);
    ToDt(velocity, ag->vel);
    ToDt(velocity, ag->nvel);
}

// What path following asks for, before obstacle avoidance adjusts it.
glm::vec3 NavCrowd::DesiredVelocity(int slot) const {
    const Slot* s = impl_->Get(slot);
    if (!s || s->idx < 0 || s->mode != Mode::Walking) return glm::vec3(0);
    return FromDt(impl_->crowd->getAgent(s->idx)->dvel);
}

// Also true during a link crossing, as the agent keeps its crowd index.
bool NavCrowd::IsOnNavMesh(int slot) const {
    const Slot* s = impl_->Get(slot);
    return s && s->idx >= 0;
}

bool NavCrowd::HasPath(int slot) const {
    const Slot* s = impl_->Get(slot);
    return s && s->idx >= 0 && s->hasDestination && s->status != NavMeshPathStatus::Invalid;
}

NavMeshPathStatus NavCrowd::PathStatus(int slot) const {
    const Slot* s = impl_->Get(slot);
    return s ? s->status : NavMeshPathStatus::Invalid;
}

std::vector<glm::vec3> NavCrowd::Corners(int slot) const {
    std::vector<glm::vec3> out;
    Corners(slot, out);
    return out;
}

// Adds the points to out without clearing it first. Nothing is added for a detached agent or one
// without a path.
void NavCrowd::Corners(int slot, std::vector<glm::vec3>& out, int maxCorners) const {
    const Slot* s = impl_->Get(slot);
    if (!s || s->idx < 0 || !s->hasDestination || s->status == NavMeshPathStatus::Invalid) return;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(s->idx);
    // On a link the route is the agent, the link's start while it is still being approached, and
    // the far end. The path beyond is left out.
    if (s->mode != Mode::Walking) {
        out.push_back(FromDt(ag->npos));
        if (s->mode == Mode::Approaching) out.push_back(s->link.startPos);
        out.push_back(s->link.endPos);
        if (static_cast<int>(out.size()) > maxCorners)
            out.resize(static_cast<size_t>(std::max(0, maxCorners)));
        return;
    }
    const dtPathCorridor& corridor = ag->corridor;
    if (corridor.getPathCount() == 0) return;
    float verts[kMaxPath * 3];
    int n = 0;
    // Straightens the whole corridor from the agent to its target. Detour gets room for at least
    // one point, and the loop below still returns none when maxCorners is 0.
    impl_->Query()->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                                     corridor.getPathCount(), verts, nullptr, nullptr, &n,
                                     std::clamp(maxCorners, 1, kMaxPath));
    for (int i = 0; i < n && i < maxCorners; ++i) out.push_back(FromDt(&verts[i * 3]));
}

// Sums the stretches between corners. It also gives 0 when there is no path, so 0 alone does not
// mean arrival; on a link it measures only to the far end.
float NavCrowd::RemainingDistance(int slot) const {
    const std::vector<glm::vec3> corners = Corners(slot);
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

bool NavCrowd::IsOnOffMeshLink(int slot) const {
    const Slot* s = impl_->Get(slot);
    return s && s->idx >= 0 && s->mode == Mode::OnLink;
}

// Gives empty data during the approach too, matching IsOnOffMeshLink.
OffMeshLinkData NavCrowd::CurrentLink(int slot) const {
    const Slot* s = impl_->Get(slot);
    if (!s || s->idx < 0 || s->mode != Mode::OnLink) return {};
    return s->link;
}

// To be called when the crossing is done. During the approach it is accepted as well, and the
// agent then jumps to the far end.
void NavCrowd::CompleteOffMeshLink(int slot) {
    Slot* s = impl_->Get(slot);
    if (!s || s->idx < 0 || s->mode == Mode::Walking) return;
    Impl& c = *impl_;
    dtCrowdAgent* ag = c.Agent(*s);
    const glm::vec3 end = s->link.endPos;
    ToDt(end, ag->npos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    s->mode = Mode::Walking;
    s->link = OffMeshLinkData{};
    s->approachVel = glm::vec3(0);
    // Also records the far end as the last written position; without that the next Update would
    // take the jump for a move from outside.
    c.WriteTransform(*s, end);
    const dtQueryFilter* f = c.Filter(*s);
    // The corridor already starts beyond the link, so with valid ground and no pending replan the
    // agent just walks on along it.
    if (s->replanAfterLink || !c.Query()->isValidPolyRef(ag->corridor.getFirstPoly(), f)) {
        s->replanAfterLink = false;
        dtPolyRef ref;
        glm::vec3 on;
        if (!c.Nearest(end, f, ref, on)) {
            c.Detach(*s);
            s->lostMesh = true;
            return;
        }
        ag->corridor.reset(ref, &on.x);
        ToDt(on, ag->npos);
        if (s->hasDestination && !s->stopped) c.Plan(*s);
    }
}

void NavCrowd::Update(float dt) {
    Impl& c = *impl_;
    if (!c.crowd) return;
    for (Slot& s : c.slots) {
        if (!s.comp) continue;
        if (s.idx < 0) {
            if (s.pendingAttach) c.TryFirstAttach(s);
            continue;
        }
        // Runs before the step, so settings changed since the last update already count in this
        // one.
        c.SyncParams(s);
        dtCrowdAgent* ag = c.Agent(s);
        Transform& t = s.comp->GetTransform();
        if (s.mode == Mode::OnLink) {
            ToDt(t.Position() - c.Offset(s), ag->npos);  // the game moves it; others keep avoiding it
        } else if (s.mode == Mode::Approaching) {
            if (dt > 0) c.Approach(s, dt);
        } else if (s.hasWritten && glm::distance(t.Position(), s.written) > 1e-3f) {
            // Moved from outside: a warp.
            const glm::vec3 to = t.Position() - c.Offset(s);
            // If the new place has no mesh, the agent stays detached without lostMesh: a mesh
            // change does not bring it back, a Warp does.
            c.Detach(s);
            if (!c.Attach(s, to))
                Log::Debug(Str("NavMeshAgent '", s.comp->GetGameObject().Name(),
                               "': moved off the navigation mesh"));
            continue;
        }
    }
    // With no time passing, agents are still attached and outside moves followed, but nothing is
    // stepped or written after that.
    if (dt <= 0) return;
    c.crowd->update(dt, nullptr);
    for (Slot& s : c.slots) {
        if (!s.comp || s.idx < 0) continue;
        dtCrowdAgent* ag = c.Agent(s);
        // The crowd found no ground for the agent. lostMesh makes the next mesh change try again.
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            c.Detach(s);
            s.lostMesh = true;
            continue;
        }
        // The transform belongs to the game here; writing it would undo the game's movement.
        if (s.mode == Mode::OnLink) continue;
        if (s.mode == Mode::Walking) {
            if (ag->state == DT_CROWDAGENT_STATE_OFFMESH)
                Log::WarningOnce("navcrowdlink",
                                 "Navigation: the crowd moved an agent over a link by itself");
            // Read before Stop changes it, so an agent whose target was just given up is not
            // tested for arrival in the same pass.
            const unsigned char ts = ag->targetState;
            if (s.hasDestination && !s.stopped && !s.arrived &&
                (ts == DT_CROWDAGENT_TARGET_NONE || ts == DT_CROWDAGENT_TARGET_FAILED)) {
                s.status = NavMeshPathStatus::Invalid;  // the crowd gave up on the target
                c.Stop(s);
            }
            if (s.hasDestination && !s.stopped && !s.arrived && ts == DT_CROWDAGENT_TARGET_VALID &&
                ag->ncorners && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
                // Only reached when the last known corner is the end of the path, so the sum is
                // the full way left: 0.3 m to the first corner and 0.4 m from there to the end
                // give 0.7 m.
                float left = dtVdist(ag->npos, ag->cornerVerts);
                for (int i = 1; i < ag->ncorners; ++i)
                    left += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
                // Also arrived when it stalls short of a target near a wall (the crowd keeps its
                // radius off the mesh edge, so such a target is never quite reached).
                const bool stalled = left < ag->params.radius && dtVlen(ag->vel) < 0.1f * ag->params.maxSpeed;
                // With radius 0.5 and speed 3.5, stalled means under 0.5 m left at less than 0.35
                // m/s. Otherwise the stopping distance decides, but never less than
                // kArrivalEpsilon.
                if (stalled ||
                    left <= std::max(kArrivalEpsilon, Sane(s.comp->stoppingDistance, 0.0f, 0.0f, 1e6f))) {
                    s.arrived = true;
                    c.Stop(s);
                }
            }
            // Checked after the step, so that a link coming within reach is taken here before the
            // crowd's next step gets to it.
            if (!s.stopped && ag->state == DT_CROWDAGENT_STATE_WALKING) c.CheckLink(s, dt);
        }
        c.WriteTransform(s, FromDt(ag->npos));
        if (s.comp->updateRotation)
            c.Turn(s, s.mode == Mode::Approaching ? s.approachVel : FromDt(ag->vel), dt);
    }
}

// Counts attached agents only; those waiting for a mesh or having lost it are left out.
int NavCrowd::ActiveCount() const {
    int n = 0;
    for (const Slot& s : impl_->slots) n += s.comp && s.idx >= 0 ? 1 : 0;
    return n;
}

// Draws each attached agent's remaining route and its radius on the ground plane. Detached agents
// have no crowd data and are skipped.
void NavCrowd::DrawDebug(
    const std::function<void(const glm::vec3&, const glm::vec3&, const Color&)>& line) const {
    const Color path(0.2f, 1.0f, 0.3f, 1.0f), body(1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < impl_->slots.size(); ++i) {
        const Slot& s = impl_->slots[i];
        if (!s.comp || s.idx < 0) continue;
        const std::vector<glm::vec3> corners = Corners(static_cast<int>(i));
        for (size_t k = 1; k < corners.size(); ++k) line(corners[k - 1], corners[k], path);
        const glm::vec3 p = FromDt(impl_->crowd->getAgent(s.idx)->npos);
        const float r = impl_->crowd->getAgent(s.idx)->params.radius;
        // The circle is an octagon: eight chords of 45 degrees each.
        for (int k = 0; k < 8; ++k) {
            const float a0 = 6.2831853f * k / 8, a1 = 6.2831853f * (k + 1) / 8;
            line(p + glm::vec3(std::cos(a0) * r, 0, std::sin(a0) * r),
                 p + glm::vec3(std::cos(a1) * r, 0, std::sin(a1) * r), body);
        }
    }
}

}  // namespace engine
