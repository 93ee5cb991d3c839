/*
 * Fills one skin card from its record and keeps it in step with later changes. SetData goes
 * through the base class, whose ResetView call leads to RefreshStates, and then sets the
 * background. RefreshStates redraws the whole card and includes RefreshUse, which handles only the
 * use button and the in-use mark. A change of the skin in use runs that smaller part alone, while
 * earning the skin redraws everything.
 */
#include "game/ui/shop/SkinItemQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ShopDataZ.h"
#include "game/ui/shop/RewardButtonQv.h"
#include "game/ui/GuiExtension.h"

using KeloExtension::GUI::GuiExtension;

void SkinItemQv::Fields(engine::FieldVisitor& v) {
    ItemView::Fields(v);
    v("avatarImage", avatarImage);
    v("bgImage", bgImage);
    v("bgSprites", bgSprites);
    v("nameText", nameText);
    v("lockedGroup", lockedGroup);
    v("unlockedGroup", unlockedGroup);
    v("usingGroup", usingGroup);
    v("buyGroup", buyGroup);
    v("useButton", useButton);
    v("rewardButton", rewardButton);
}

void SkinItemQv::Awake() {
    if (bgSprites.empty())
        engine::Log::Warning("SkinItemQv: bgSprites is empty; the cards keep their authored background");
    useClick_ = KeloExtension::GUI::ButtonClick::Subscribe(useButton.Get(), [this] { Use(); });
    if (RewardButtonQv* reward = rewardButton.Get())
        granted_ = reward->OnGetSucess.Subscribe([this] { OnOwnEarned(); });
    // Each card listens for itself, because putting on one skin also changes the card of the skin
    // worn before. The event is static and so shared by all skin lists; comparing the ID drops
    // changes made in another list.
    using_ = ListShopDataZ::OnChangeUsing.Subscribe([this](const std::string& listID, ShopDataZ*) {
        std::shared_ptr<ListShopDataZ> list = HoldingData ? HoldingData->GetManager() : nullptr;
        if (list && list->ID == listID) RefreshUse();
    });
}

// The callbacks capture this, so they are dropped before the card goes away.
void SkinItemQv::OnDestroy() {
    useClick_.Reset();
    granted_.Reset();
    using_.Reset();
}

std::shared_ptr<engine::Sprite> SkinItemQv::BackgroundFor(int position) const {
    if (bgSprites.empty()) {
        engine::Log::WarningOnce("skin-item-bg",
                                 "SkinItemQv: bgSprites is empty; the cards keep their authored background");
        return nullptr;
    }
    const int count = static_cast<int>(bgSprites.size());
    // C++ keeps the sign of the left operand in %, so count is added and the remainder taken
    // again. With 3 sprites, position 4 gives (1 + 3) % 3 = 1 and position -1 gives (-1 + 3) % 3 =
    // 2.
    return bgSprites[static_cast<size_t>(((position % count) + count) % count)];
}

void SkinItemQv::SetData(const std::shared_ptr<ShopDataZ>& data, int index) {
    ItemView::SetData(data, index);  // stores both and refreshes the states
    if (engine::Image* bg = bgImage.Get()) {
        if (auto sprite = BackgroundFor(index)) bg->sprite = sprite;
    }
}

void SkinItemQv::RefreshStates() {
    const ShopDataZ* data = HoldingData.get();
    if (!data) return;
    const bool owned = data->IsOwned();
    if (RewardButtonQv* reward = rewardButton.Get()) {
        // Set on every refresh because the list reuses its views: the same card may hold a
        // different record after the next Display.
        reward->SetID(data->ID);
        reward->SetPrice(data->Price);
        reward->GetGameObject().SetActive(!owned);
    }
    GuiExtension::Show(buyGroup.Get(), !owned);
    // The lock groups follow IsUnlocked while the buy group follows IsOwned, so a skin that is
    // unlocked but not owned shows both unlockedGroup and buyGroup.
    GuiExtension::Show(unlockedGroup.Get(), data->IsUnlocked());
    GuiExtension::Show(lockedGroup.Get(), !data->IsUnlocked());
    RefreshUse();
    if (engine::Image* avatar = avatarImage.Get()) {
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(data->Avatar)) avatar->sprite = sprite;
    }
    if (engine::Text* name = nameText.Get()) name->SetText(data->Name);
}

void SkinItemQv::RefreshUse() {
    const ShopDataZ* data = HoldingData.get();
    if (!data) return;
    const bool owned = data->IsOwned();
    const bool inUse = data->IsUsing();
    // Both conditions need ownership: a skin not owned shows neither, an owned one shows exactly
    // one of the two.
    GuiExtension::Show(useButton.Get(), owned && !inUse);
    GuiExtension::Show(usingGroup.Get(), owned && inUse);
}

void SkinItemQv::Use() {
    if (HoldingData) HoldingData->Use();
}

void SkinItemQv::OnOwnEarned() {
    if (!HoldingData) return;
    HoldingData->Own("");
    // RefreshUse would not be enough here, since owning the skin also hides the reward button and
    // the buy group.
    RefreshStates();
}
