#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AdMediation;
class GameObject;
class Selectable;
}  // namespace engine

// Draws the built-in offline provider's ads, so a run with no ad settings shows every kind: on
// the persistent root, it tells the mediation that the UI presents ad screens (from then on an ad
// stays until its close button is tapped), opens HouseAdGUI for each full-screen ad, and shows
// `banner` (a strip on its own canvas) while the game's banner is loaded and asked for. A tap on
// the strip is a banner click.
class HouseAdsQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    // The banner strip follows the banner's state (one look-up a frame).
    void Update() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Selectable> bannerButton;

private:
    engine::AdMediation* mediation_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
};
