#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/collect/CollectItemObstacleQv.h"

namespace engine {
class AudioClip;
}
class TogglerQv;

// An item obstacle that bars the way (a hungry creature's pen, a lock with its slots): once it
// has every item it opens its gates, at once when it starts already fed.
class ItemGateQv : public CollectItemObstacleQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    bool Interactable() const override { return !opened_; }
    // A hand-over landed: the thank-you sound, then the base's bookkeeping.
    void Consume(const std::shared_ptr<ItemDataZ>& itemData) override;

    std::vector<engine::Ref<TogglerQv>> gates;
    std::shared_ptr<engine::AudioClip> eatSound;  // each item landing; may be empty
    std::shared_ptr<engine::AudioClip> openSound;  // the gates opening; may be empty

private:
    void OpenGates();
    bool opened_ = false;
    bool started_ = false;  // the scene start has run: a finish from now on opens with motion
    engine::Subscription eating_;
};
