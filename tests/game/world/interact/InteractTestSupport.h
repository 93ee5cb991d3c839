#pragma once

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/InteractDataZ.h"
#include "game/player/carry/CarryTestSupport.h"
#include "game/world/TransformTogglerQv.h"
#include "game/world/interact/InteractableObjectQv.h"

namespace interact_test {

// CarryTest with a floor, a session that knows the player, and builders for room objects.
class InteractTest : public carry_test::CarryTest {
public:
    void SetUp() override {
        CarryTest::SetUp();
        Floor();
        session = engine::GameObject::Create("Session").AddComponent<GameplayManagerQv>();
        session->player = engine::Ref<PlayerQv>(player);
        Place({0, 0.05f, 0});
        Frames(2);
    }

    // A T on a new object at `position` with a 1 m trigger cube as its mainCollider;
    // `configure` runs before it wakes.
    template <class T>
    T* Interactable(const std::string& name, glm::vec3 position, std::function<void(T&)> configure = {}) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.SetLayer(10);
        go.GetTransform().SetPosition(position);
        auto* box = go.AddComponent<engine::BoxCollider>();
        box->SetSize({1, 1, 1});
        box->SetCenter({0, 0.5f, 0});
        box->SetTrigger(true);
        T* t = go.AddComponent<T>();
        t->mainCollider = engine::Ref<engine::Collider>(box);
        if (configure) configure(*t);
        go.SetActive(true);
        return t;
    }
    // A part that rises 1 m in `seconds` when opened.
    TransformTogglerQv* Toggler(const std::string& name, float seconds = 0.5f) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        auto* t = go.AddComponent<TransformTogglerQv>();
        t->main = engine::Ref<engine::Transform>(&go.GetTransform());
        t->timeOpen = seconds;
        t->openConfig.Position = {0, 1, 0};
        go.SetActive(true);
        return t;
    }
    static bool IsOpen(const TransformTogglerQv& t) { return t.GetTransform().LocalPosition().y > 0.99f; }
    std::shared_ptr<InteractDataZ> Saved(const std::string& id, bool interacted) {
        auto d = game_test::MakeRecord<InteractDataZ>(id);
        d->SetIsInteracted(interacted);
        return d;
    }
    // Steps until the player's action has ended (at most 3 s).
    void UntilActionEnds() {
        for (int i = 0; i < 180 && !player->CanAction(); ++i) Frames(1);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    static int CountEvents(const std::string& name) {
        int n = 0;
        for (const auto& e : GameAnalytics::Recorded()) n += e.name == name;
        return n;
    }

    GameplayManagerQv* session = nullptr;
};

}  // namespace interact_test
