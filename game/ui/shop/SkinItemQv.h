#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/views/ItemView.h"

namespace engine {
class GameObject;
class Image;
class Selectable;
class Sprite;
class Text;
}  // namespace engine
class RewardButtonQv;
class ShopDataZ;

// One card of the skin shop: the skin's portrait and name on a background cycled by position,
// its lock state, and either the price-or-ad button (not owned), the use button (owned, not in
// use) or the in-use look.
class SkinItemQv : public KeloExtension::GUI::ItemView<std::shared_ptr<ShopDataZ>> {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Wires the use button, the reward button's grant and the list's in-use notification.
    void Awake() override;
    void OnDestroy() override;
    // Stores the record and its position, refreshes the states, picks the background.
    void SetData(const std::shared_ptr<ShopDataZ>& data, int index) override;
    void ResetView() override { RefreshStates(); }

    void RefreshStates();
    // The record's Use().
    void Use();
    // bgSprites[position mod count]; none while the list is empty (a card made so warns).
    std::shared_ptr<engine::Sprite> BackgroundFor(int position) const;

    engine::Ref<engine::Image> avatarImage, bgImage;
    std::vector<std::shared_ptr<engine::Sprite>> bgSprites;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> lockedGroup, unlockedGroup, usingGroup, buyGroup;
    engine::Ref<engine::Selectable> useButton;
    engine::Ref<RewardButtonQv> rewardButton;

private:
    void RefreshUse();
    void OnOwnEarned();
    engine::Subscription useClick_, granted_, using_;
};
