#include "game/player/trigger/PlayerTriggerManagerQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/app/WorldLoaderQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace {

bool Contains(const std::vector<engine::Collider*>& list, const engine::Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// In the physics world and not on its way out.
bool Live(const engine::Collider* c) {
    return c && c->InWorld() && !c->GetGameObject().IsDestroying();
}

}  // namespace

void PlayerTriggerManagerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("player", player);
    v("stayDelay", stayCaller.timeDelay);
}

void PlayerTriggerManagerQv::Awake() {
    if (!player) player = GetComponent<PlayerQv>();
}

void PlayerTriggerManagerQv::Start() {
    newWorld_ = WorldLoaderQv::OnLoadedNewWorld.Subscribe([this] { OnLoadedNewWorld(); });
}

void PlayerTriggerManagerQv::OnDestroy() {
    newWorld_.Reset();
}

void PlayerTriggerManagerQv::FixedUpdate() {
    // While the controller is out of the physics world its pairs are gone without exits; once
    // it is back, catch up with where it is before the step reports anything.
    // Volumes switched off since the last step are forgotten now, so that switching one back on
    // with the player inside reads as a new entry.
    Prune();
    engine::CharacterController* c = Controller();
    if (!c) return;
    if (!c->InWorld()) {
        controllerOut_ = true;
    } else if (controllerOut_) {
        controllerOut_ = false;
        Reconcile();
    }
}

void PlayerTriggerManagerQv::Update() {
    Prune();
    if (!stayCaller.Call()) return;
    PlayerQv* p = player.Get();
    if (!p) return;
    // Handlers may teleport the player (rewriting the map) or switch volumes off, so walk a copy
    // and re-check each entry before its call.
    std::vector<std::pair<uint64_t, PlayerTriggerData>> snapshot(stayingTriggers.begin(),
                                                                 stayingTriggers.end());
    for (auto& [key, data] : snapshot) {
        auto it = stayingTriggers.find(key);
        if (it == stayingTriggers.end()) continue;
        IPlayerStayTriggerQv* trigger = data.Trigger.Get();
        if (!trigger || !Live(data.collider.Get())) {
            stayingTriggers.erase(it);
            continue;
        }
        trigger->OnPlayerStay(*p);
        if (!player) return;
    }
}

void PlayerTriggerManagerQv::OnTriggerEnter(engine::Collider& other) {
    if (Accepts(other)) Enter(other);
}

void PlayerTriggerManagerQv::OnTriggerExit(engine::Collider& other) {
    if (Accepts(other)) Exit(other);
}

void PlayerTriggerManagerQv::CheckExitTrigger() {
    tempOverlape.clear();
    for (engine::Collider* c : Overlapse()) {
        if (ReplayAccepts(*c)) Exit(*c);
    }
    // Volumes entered by notification that the query no longer sees are left too.
    Prune();
    std::vector<engine::Ref<engine::Collider>> rest;
    for (auto& [key, volume] : inside_)
        rest.insert(rest.end(), volume.colliders.begin(), volume.colliders.end());
    for (auto& ref : rest) {
        if (engine::Collider* c = ref.Get()) Exit(*c);
    }
}

void PlayerTriggerManagerQv::CheckExitTrigger(const glm::vec3& newPosition) {
    const std::vector<engine::Collider*> there = Overlapse(newPosition);
    tempOverlape.clear();
    for (engine::Collider* c : Overlapse()) {
        if (!ReplayAccepts(*c)) continue;
        if (Contains(there, c)) {
            tempOverlape.emplace_back(c);
        } else {
            Exit(*c);
        }
    }
}

void PlayerTriggerManagerQv::CheckEnterTrigger() {
    Reconcile();
    tempOverlape.clear();
}

void PlayerTriggerManagerQv::Reconcile() {
    std::vector<engine::Collider*> now = Overlapse();
    now.erase(
        std::remove_if(now.begin(), now.end(), [this](engine::Collider* c) { return !ReplayAccepts(*c); }),
        now.end());
    std::vector<engine::Ref<engine::Collider>> held;
    Prune();
    for (auto& [key, volume] : inside_)
        held.insert(held.end(), volume.colliders.begin(), volume.colliders.end());
    for (auto& ref : held) {
        engine::Collider* c = ref.Get();
        if (c && !Contains(now, c)) Exit(*c);
    }
    // Enter handlers may disable or destroy other volumes of the list.
    std::vector<engine::Ref<engine::Collider>> refs(now.begin(), now.end());
    for (auto& ref : refs) {
        if (engine::Collider* c = ref.Get(); c && Live(c)) Enter(*c);
    }
}

std::vector<engine::Collider*> PlayerTriggerManagerQv::Overlapse() const {
    return Overlapse(GetTransform().Position());
}

std::vector<engine::Collider*> PlayerTriggerManagerQv::Overlapse(const glm::vec3& position) const {
    std::vector<engine::Collider*> out;
    engine::CharacterController* controller = Controller();
    if (!controller) return out;
    // The controller's own capsule: end-sphere centres half the straight part above and below
    // its centre.
    const float radius = controller->Radius();
    const float half = std::max(controller->Height() * 0.5f - radius, 0.0f);
    const glm::vec3 centre = position + controller->Center();
    engine::Physics::OverlapCapsule(centre - glm::vec3(0, half, 0), centre + glm::vec3(0, half, 0), radius,
                                    out, engine::LayerMask::AllLayers, engine::QueryTriggers::Collide);
    const engine::Transform& self = GetTransform();
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](engine::Collider* c) { return c->GetTransform().IsChildOf(self); }),
              out.end());
    return out;
}

void PlayerTriggerManagerQv::Clear() {
    stayingTriggers.clear();
    inside_.clear();
    tempOverlape.clear();
}

void PlayerTriggerManagerQv::OnLoadedNewWorld() {
    Clear();
    // The loader has already placed the player in the new world, and the volumes it stands in
    // there have had their enter: keep them, silently, so their stays go on and a late engine
    // notification does not enter them twice.
    for (engine::Collider* c : Overlapse()) {
        if (!ReplayAccepts(*c)) continue;
        engine::GameObject& object = c->GetGameObject();
        const uint64_t key = object.InstanceId();
        Volume& volume = inside_[key];
        volume.object = &object;
        volume.colliders.emplace_back(c);
        if (auto* stay = object.GetComponent<IPlayerStayTriggerQv>(); stay && !stayingTriggers.count(key)) {
            stayingTriggers[key] = PlayerTriggerData{stay, engine::Ref<engine::Collider>(c)};
        }
    }
}

bool PlayerTriggerManagerQv::IsInside(const engine::GameObject& volume) const {
    auto it = inside_.find(volume.InstanceId());
    if (it == inside_.end()) return false;
    return std::any_of(it->second.colliders.begin(), it->second.colliders.end(),
                       [](const engine::Ref<engine::Collider>& c) { return Live(c.Get()); });
}

void PlayerTriggerManagerQv::Enter(engine::Collider& collider) {
    Prune();
    engine::GameObject& object = collider.GetGameObject();
    const uint64_t key = object.InstanceId();
    Volume& volume = inside_[key];
    const bool first = volume.colliders.empty();
    if (std::find(volume.colliders.begin(), volume.colliders.end(), &collider) != volume.colliders.end())
        return;
    volume.object = &object;
    volume.colliders.emplace_back(&collider);
    if (!first) return;

    PlayerQv* p = player.Get();
    if (!p) return;
    engine::Ref<engine::Collider> self(&collider);
    if (auto* enter = object.GetComponent<IPlayerEnterTriggerQv>()) enter->OnPlayerEnter(*p);
    // The handler may have switched the volume off or cleared the manager.
    if (!Live(self.Get()) || !inside_.count(key)) return;
    if (auto* stay = object.GetComponent<IPlayerStayTriggerQv>(); stay && !stayingTriggers.count(key)) {
        stayingTriggers[key] = PlayerTriggerData{stay, self};
    }
}

void PlayerTriggerManagerQv::Exit(engine::Collider& collider) {
    engine::GameObject& object = collider.GetGameObject();
    const uint64_t key = object.InstanceId();
    auto it = inside_.find(key);
    if (it == inside_.end()) return;
    auto& list = it->second.colliders;
    auto at = std::find(list.begin(), list.end(), &collider);
    if (at == list.end()) return;
    list.erase(at);
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !Live(c.Get()); }), list.end());
    if (!list.empty()) {
        auto stay = stayingTriggers.find(key);
        if (stay != stayingTriggers.end()) stay->second.collider = list.front();
        return;
    }
    inside_.erase(it);
    stayingTriggers.erase(key);
    if (PlayerQv* p = player.Get()) {
        if (auto* exit = object.GetComponent<IPlayerExitTriggerQv>()) exit->OnPlayerExit(*p);
    }
}

void PlayerTriggerManagerQv::Prune() {
    for (auto it = inside_.begin(); it != inside_.end();) {
        auto& list = it->second.colliders;
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !Live(c.Get()); }),
                   list.end());
        if (list.empty()) {
            stayingTriggers.erase(it->first);
            it = inside_.erase(it);
        } else {
            auto stay = stayingTriggers.find(it->first);
            if (stay != stayingTriggers.end() && !Live(stay->second.collider.Get()))
                stay->second.collider = list.front();
            ++it;
        }
    }
}

bool PlayerTriggerManagerQv::Accepts(const engine::Collider& collider) const {
    return collider.IsTrigger() && Live(&collider) && !collider.GetTransform().IsChildOf(GetTransform());
}

bool PlayerTriggerManagerQv::ReplayAccepts(const engine::Collider& collider) const {
    if (!Accepts(collider)) return false;
    // Replays report what the physics step would: nothing on a layer the player's never meets.
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    engine::CharacterController* controller = Controller();
    return !world || !controller ||
           world->LayersCollide(controller->GetGameObject().Layer(), collider.GetGameObject().Layer());
}

engine::CharacterController* PlayerTriggerManagerQv::Controller() const {
    if (PlayerQv* p = player.Get(); p && p->Controller()) return p->Controller();
    return GetComponent<engine::CharacterController>();
}
