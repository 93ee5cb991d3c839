/*
 * Connects the agent component to the crowd that steers it. Enabling looks up the runtime's crowd
 * and registers for a slot, and disabling gives the slot back. In between, calls are forwarded
 * with that slot as handle. Without a crowd or a slot, commands do nothing or return false, and
 * queries return a neutral value, so callers need not check registration first.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

namespace {

// Null when the runtime has no navigation world.
NavCrowd* FindCrowd(const NavMeshAgent& a) {
    NavWorld* w = a.GetGameObject().GetRuntime().Get<NavWorld>();
    return w ? &w->Crowd() : nullptr;
}

}  // namespace

void NavMeshAgent::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("speed", speed);
    v("acceleration", acceleration);
    v("angularSpeed", angularSpeed);
    v("stoppingDistance", stoppingDistance);
    v("avoidancePriority", avoidancePriority);
    v("radius", radius);
    v("height", height);
    v("baseOffset", baseOffset);
    v("updateRotation", updateRotation);
    v("areaMask", areaMask);
    v("avoidanceQuality", avoidanceQuality);
}

// Add returns -1 when the crowd is full. The crowd pointer then stays set while the slot is
// invalid, which is why the other methods test both.
void NavMeshAgent::OnEnable() {
    crowd_ = FindCrowd(*this);
    if (crowd_) slot_ = crowd_->Add(*this);
}

// Resetting both members makes a second call harmless.
void NavMeshAgent::OnDisable() {
    if (crowd_ && slot_ >= 0) crowd_->Remove(slot_);
    slot_ = -1;
    crowd_ = nullptr;
}

// Covers destruction while still enabled; after an earlier OnDisable it finds no slot and does
// nothing.
void NavMeshAgent::OnDestroy() {
    OnDisable();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 && c->SetDestination(slot_, target);
}

// An unregistered agent reports its own position, as if it were already there.
glm::vec3 NavMeshAgent::Destination() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 ? c->Destination(slot_) : GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* c = crowd_; c && slot_ >= 0) c->ResetPath(slot_);
}

bool NavMeshAgent::IsStopped() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 && c->IsStopped(slot_);
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (NavCrowd* c = crowd_; c && slot_ >= 0) c->SetStopped(slot_, stopped);
}

// Needs a slot but not a place on the mesh, so a registered agent that is detached can be put on
// it this way.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 && c->Warp(slot_, position);
}

glm::vec3 NavMeshAgent::Velocity() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 ? c->Velocity(slot_) : glm::vec3(0);
}

void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (NavCrowd* c = crowd_; c && slot_ >= 0) c->SetVelocity(slot_, velocity);
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 ? c->DesiredVelocity(slot_) : glm::vec3(0);
}

bool NavMeshAgent::IsOnNavMesh() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 && c->IsOnNavMesh(slot_);
}

bool NavMeshAgent::HasPath() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 && c->HasPath(slot_);
}

// Invalid is also the answer for an unregistered agent, so it does not prove that planning failed.
NavMeshPathStatus NavMeshAgent::PathStatus() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 ? c->PathStatus(slot_) : NavMeshPathStatus::Invalid;
}

std::vector<glm::vec3> NavMeshAgent::Corners() const {
    std::vector<glm::vec3> out;
    Corners(out);
    return out;
}

// Cleared here because the crowd's version appends; this also leaves the list empty, not stale,
// when the agent is unregistered.
void NavMeshAgent::Corners(std::vector<glm::vec3>& out, int maxCorners) const {
    out.clear();
    if (NavCrowd* c = crowd_; c && slot_ >= 0) c->Corners(slot_, out, maxCorners);
}

// Zero can mean no path or no registration as well as arrival, so check HasPath before treating it
// as arrived.
float NavMeshAgent::RemainingDistance() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 ? c->RemainingDistance(slot_) : 0.0f;
}

bool NavMeshAgent::IsOnOffMeshLink() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 && c->IsOnOffMeshLink(slot_);
}

// The fallback has valid set to false, so test that before using its positions.
OffMeshLinkData NavMeshAgent::CurrentOffMeshLink() const {
    NavCrowd* c = crowd_;
    return c && slot_ >= 0 ? c->CurrentLink(slot_) : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (NavCrowd* c = crowd_; c && slot_ >= 0) c->CompleteOffMeshLink(slot_);
}

}  // namespace engine
