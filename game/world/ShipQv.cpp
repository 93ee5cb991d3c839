/*
 * Sails a transporter along a route of points, with position and heading handled apart. A path
 * tween moves the ship at constant speed, and its waypoint callback merely sets targetQ; Update
 * then eases the rotation toward that each frame, at the berth too. Go collects the usable points
 * and hands them to Move, while ResetPosition, also run on a revive, undoes the voyage.
 */
#include "game/world/ShipQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MoverHeading.h"

void ShipQv::Fields(engine::FieldVisitor& v) {
    TransporterQv::Fields(v);
    v("speed", speed);
    v("rotationSpeed", rotationSpeed);
    v("movePoints", movePoints);
}

// Empty references don't count: three entries with one empty still make a route, two with one
// empty do not.
bool ShipQv::CanSail() const {
    size_t usable =
        std::count_if(movePoints.begin(), movePoints.end(), [](const auto& p) { return bool(p); });
    return usable >= 2 && speed > 0;
}

void ShipQv::Awake() {
    for (engine::Collider* c : GetGameObject().GetComponents<engine::Collider>()) {
        if (c->IsTrigger()) {
            _collider = engine::Ref<engine::Collider>(c);
            break;
        }
    }
    onRevive_ = PlayerQv::OnRevive.Subscribe([this] { ResetPosition(); });
    if (!CanSail())
        LogAuthoringError(*this,
                          "a route needs at least 2 movePoints and a speed above 0; it stays at its berth");
}

void ShipQv::OnDestroy() {
    onRevive_.Reset();
    moveTween.Kill();
}

void ShipQv::ResetPosition() {
    TransporterQv::ResetPosition();
    // Killed before the ship is placed, or the tween would carry it off the berth again.
    moveTween.Kill();
    auto berth = std::find_if(movePoints.begin(), movePoints.end(), [](const auto& p) { return bool(p); });
    if (berth != movePoints.end()) {
        GetTransform().SetPosition((*berth)->Position());
        // The position jumps back, but the heading is only a target here, so Update turns the ship
        // round gradually.
        targetQ = (*berth)->Rotation();
    }
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void ShipQv::Go() {
    TransporterQv::Go();
    if (!CanSail()) return;
    std::vector<glm::vec3> path;
    for (const auto& point : movePoints) {
        if (const engine::Transform* p = point.Get()) path.push_back(p->Position());
    }
    Move(path);
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
}

void ShipQv::Move(const std::vector<glm::vec3>& path) {
    moveTween.Kill();
    if (path.empty() || !(speed > 0)) return;
    // Kept as a member because the waypoint callback reads it during the voyage, when Go's local
    // vector is gone.
    path_ = path;
    engine::Transform& t = GetTransform();
    t.SetPosition(path_.front());
    moveTween = engine::Tweens::Path(t, path_, speed, engine::PathType::Linear, 10)
                    .SetSpeedBased()
                    .SetEase(engine::Ease::Linear)
                    .OnWaypointChange([this](int i) {
                        // On a route of three points, waypoint 0 faces point 1 and waypoint 1
                        // faces point 2; waypoint 2 has no next point, so the last heading stays.
                        if (i + 1 < static_cast<int>(path_.size()))
                            targetQ =
                                MoverHeading::Toward(GetTransform().Position(), path_[i + 1], false, targetQ);
                    });
}

void ShipQv::Update() {
    MoverHeading::TurnToward(GetTransform(), targetQ, rotationSpeed, engine::Time::DeltaTime());
}
