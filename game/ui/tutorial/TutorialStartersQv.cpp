/*
 * Starts two one-time tutorials, each guarded by its own saved flag. The welcome speech begins
 * directly in OnEnable, while the shop hint takes two steps: OnEnable decides whether a skin is
 * affordable, and Update waits for a fit moment to show the hand. Each flag is saved in the
 * finishing callback, so a tutorial cut short can come again.
 */
#include "game/ui/tutorial/TutorialStartersQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/ui/BasePopupGUI.h"
#include "game/ui/tutorial/Speech.h"
#include "game/util/KeloEManager.h"

using KeloExtension::SaveExtension;

void FirstRunSpeechQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("speech", speech);
    v("lines", lines);
}

void FirstRunSpeechQv::OnEnable() {
    Speech* s = speech.Get();
    if (!s || lines.empty() || SaveExtension::GetBool(DONE_KEY, false) || s->IsTalking()) return;
    s->StartConversation(lines, [] { SaveExtension::SetBool(DONE_KEY, true); });
}

void ShopTutorialQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("shopButton", shopButton);
}

int ShopTutorialQv::CheapestLockedPrice() {
    DataManagerQv* data = DataManagerQv::Ins();
    if (!data || !data->ShopSkins) return -1;
    int cheapest = -1;
    for (const auto& skin : data->ShopSkins->Datas) {
        if (!skin || skin->IsOwned()) continue;
        // A negative value means no price found yet, so 0 still counts as a price. Prices 300,
        // 100, 200 take cheapest from -1 to 300, then 100, where it stays.
        if (cheapest < 0 || skin->Price < cheapest) cheapest = skin->Price;
    }
    return cheapest;
}

void ShopTutorialQv::OnEnable() {
    // Asked only as the play screen shows (a session's start, a revive), never in the middle of
    // a run of rooms.
    if (SaveExtension::GetBool(DONE_KEY, false)) return;
    const int price = CheapestLockedPrice();
    // Without the first test, the -1 for nothing to buy would pass against any coin total of zero
    // or more.
    affordable_ = price >= 0 && DataManagerQv::Coin() >= price;
}

void ShopTutorialQv::OnDisable() {
    affordable_ = false;
}

void ShopTutorialQv::Update() {
    if (!affordable_) return;
    engine::Selectable* button = shopButton.Get();
    if (!button || !button->GetGameObject().ActiveInHierarchy()) return;
    // Returning here leaves affordable_ set, so the hint stays pending and is tried again next
    // frame.
    if (engine::Time::TimeScale() == 0 || KeloExtension::GUI::BasePopupGUI::HasOpeningPopup()) return;
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    // Cleared before showing, so later frames do not start a second hand while this one waits for
    // its press.
    affordable_ = false;
    KeloExtension::KeloEManager::Ins()->ShowClickTutorial(*canvas, *button, [] {
        SaveExtension::SetBool(DONE_KEY, true);
    });
}
