#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePauseGUI.h"

namespace engine {
class Asset;
class GameObject;
class Image;
class Selectable;
class Text;
}  // namespace engine
class BuyButtonQv;

// The pop-up every free offer goes through (boosters, vehicles and skins): the GET button plays a
// rewarded ad at the offer's ID, the close button asks for an interstitial at "close_get_" + ID
// and then closes. It holds at most one pending reward, run once. While an ad it asked for has
// not answered, or while it is closing, its buttons do nothing.
class GiftGUIQv : public KeloExtension::GUI::BasePauseGUI {
public:
    using Success = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void SetUp() override;
    void Open() override;

    // Fills the offer. The coin-price button shows only when `canBuy`; `success` is the reward.
    void SetUp(const std::string& id, const std::string& name, const std::string& description, int price,
               const std::shared_ptr<engine::Asset>& avatar, bool canBuy, Success success);
    // The GET button: a rewarded ad at the offer's ID; its reward runs the reward step.
    void Get();
    // The close button: an interstitial at "close_get_" + ID, then the pop-up closes.
    void CloseOffer();

    // An offer is open and not yet answered (taken or closed).
    bool IsOffering() const { return offering_; }
    const std::string& ID() const { return id; }

    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Selectable> getButton, closeButton;
    engine::Ref<BuyButtonQv> buyButton;
    // Optional captions: the offer's name and description (the design's pop-up shows neither).
    engine::Ref<engine::Text> nameText, descriptionText;
    std::string id;
    Success OnGet;

private:
    void Reward();
    void Leave();

    engine::Subscription getClick_, closeClick_, buy_;
    bool offering_ = false;
    bool waitingAd_ = false;
    bool leaving_ = false;
};
