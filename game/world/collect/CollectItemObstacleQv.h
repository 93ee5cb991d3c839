#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine
class ItemDataZ;
class ItemIconQv;
class ObstacleDataZ;

// An obstacle that wants items handed over (a creature to feed, a gate's lock): icons of the
// needed items stand over it, one per slot; while the player stays at it with a missing item
// carried, the player hands it over with the attack action, the item hops in, its icon is
// ticked and the consumption saved. With nothing missing it shows its finished display and
// raises GoEating (at scene start too, for one finished in an earlier play). One hand-over runs
// at a time; one cut short (a death, the action interrupted) is dropped, never left running.
class CollectItemObstacleQv : public engine::Behaviour, public IPlayerStayTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerStay(PlayerQv& player) override;
    // The obstacle takes a hand-over now.
    virtual bool Interactable() const = 0;
    // Scene start: the icons (InitIcon).
    virtual void Init();
    // An item has landed in the obstacle: its icon ticked, saved, finished when it was the last.
    virtual void Consume(const std::shared_ptr<ItemDataZ>& itemData);

    void InitIcon();
    // The icon of the item with the same ID as `food`, or null.
    ItemIconQv* GetIcon(const ItemDataZ& food) const;
    bool IsConsuming() const { return consuming; }

    std::shared_ptr<ObstacleDataZ> data;
    engine::Ref<engine::Transform> iconParent;  // hidden when nothing is missing
    std::vector<engine::Ref<engine::Transform>> iconSlots;  // slot i holds needed item i's icon
    std::shared_ptr<engine::Template> iconTemplate;         // an ItemIconQv
    engine::Ref<engine::Transform> consumePoint;  // where the player looks and the item lands
    std::vector<engine::Ref<ItemIconQv>> icons;
    bool needConsume = false;
    bool consuming = false;
    engine::Ref<engine::GameObject> DisplayAfterFinish;  // may be empty
    engine::Event<> GoEating;

private:
    void Finish();
    // Drops the hand-over under way; its late callbacks find a newer token and do nothing.
    void CancelHandOver();

    int handOver_ = 0;     // token of the hand-over under way
    bool hitDone_ = false;  // the action's hit came (the item is out of the hand)
    bool finished_ = false;  // GoEating raised
    engine::Subscription revive_;
};
