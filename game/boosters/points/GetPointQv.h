#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class Asset;
class GameObject;
class Template;
class Transform;
}  // namespace engine

// A stand in a room that offers something for a rewarded ad: when the player walks into its
// volume the gift pop-up opens with the offer (no buying for coins) and Get() as the reward.
// Once the offer is taken its stand (`main`) hides and the point offers nothing more; it also
// keeps quiet while another offer or ad is up.
class GetPointQv : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Init() (when the scene starts).
    void Start() override;
    void OnPlayerEnter(PlayerQv& player) override;

    virtual int Price() const = 0;
    virtual std::string ID() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual std::shared_ptr<engine::Asset> Avatar() const = 0;
    virtual void Init() {}
    // The reward.
    virtual void Get() {}

    // The stand shows: the offer is still open.
    bool IsOffering() const;
    // Hides the stand: the point offers nothing more this scene.
    void Hide();
    // Puts a copy of `model` under modelParent at unit scale; null when either is missing.
    engine::GameObject* PlaceModel(const std::shared_ptr<engine::Template>& model);

    engine::Ref<engine::GameObject> main;  // the visible stand
    engine::Ref<engine::Transform> modelParent;
};
