/*
 * Turns the bot manager's ranking into rows for the list and keeps a stack of join and leave
 * notices. A refresh runs at start and again when the delay fires: it fills ranking_, hides the
 * panel if no bot is in it, and otherwise picks rows into rows_ for the list. Notices arrive
 * through the event subscription instead.
 */
#include "game/bots/RankUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/ConnectText.h"
#include "game/bots/ListRankItem.h"
#include "game/bots/ParkourBotManager.h"
#include "game/bots/ProfileData.h"
#include "game/util/PoolObjects.h"

namespace OruBot {

void RankUI::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("rankItems", rankItems);
    v("panel", panel);
    v("delayUpdate", delayUpdate);
    v("connectText", connectText);
    v("noticeParent", noticeParent);
    v("maxRows", maxRows);
    v("maxNotices", maxNotices);
    v("noticePitch", noticePitch);
}

void RankUI::Start() {
    ranking_.reserve(32);
    // ChooseRows clears this vector without giving up its capacity, so refreshes reuse it. The
    // lower bound of 1 stops a negative maxRows from becoming a huge size_t.
    rows_.reserve(static_cast<size_t>(std::max(maxRows, 1)));
    notices_.reserve(static_cast<size_t>(std::max(maxNotices, 1)) + 1);
    UpdateRank();
    connectSub_ = ParkourBotManager::OnConnectNotify.Subscribe(
        [this](const std::string& name, bool connected) { PushNotification(name, connected); });
}

void RankUI::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the object.
    connectSub_ = {};
}

void RankUI::Update() {
    if (delayUpdate.Call()) UpdateRank();
    // Runs on each frame because nothing here is told when a notice goes back to the pool.
    LayOutNotices();
}

void RankUI::UpdateRank() {
    ListRankItem* list = rankItems.Get();
    if (!list) return;
    // Before the manager has the player's entry (it waits for the saved data) the ranking holds
    // only the bots, if any: the panel shows what there is and fills in at a later refresh.
    if (ParkourBotManager* manager = ParkourBotManager::Ins()) {
        manager->GetProfiles(ranking_);
    } else {
        // Pointers from an earlier refresh must not linger once the manager is gone; the empty
        // ranking then hides the panel.
        ranking_.clear();
    }
    const bool racing = std::any_of(ranking_.begin(), ranking_.end(),
                                    [](const ProfileData* p) { return !p->IsPlayer; });
    engine::GameObject* shown = panel ? panel.Get() : &list->GetGameObject();
    if (shown->ActiveSelf() != racing) shown->SetActive(racing);
    if (!racing) return;
    ChooseRows(ranking_, maxRows, rows_);
    list->Display(rows_);
}

void RankUI::ChooseRows(const std::vector<const ProfileData*>& ranking, int maxRows, std::vector<RankRow>& rows) {
    rows.clear();
    const int count = static_cast<int>(ranking.size());
    // With maxRows 7, ten entries and the player at index 8, places 0 to 6 are added, then the
    // last row becomes the player with place 8. A maxRows of 0 or less counts as 1, so rows.back()
    // has an element whenever the second loop runs.
    const int shown = std::min(count, std::max(maxRows, 1));
    for (int i = 0; i < shown; ++i) rows.push_back({ranking[static_cast<size_t>(i)], i});
    for (int i = shown; i < count; ++i) {
        if (!ranking[static_cast<size_t>(i)]->IsPlayer) continue;
        rows.back() = {ranking[static_cast<size_t>(i)], i};  // pinned in the last row, with its place
        break;
    }
}

void RankUI::PushNotification(const std::string& name, bool connected) {
    auto* pool = KeloExtension::PoolObjects::Ins();
    engine::Transform* parent = noticeParent ? noticeParent.Get() : &GetTransform();
    ConnectText* notice = pool && connectText ? pool->Spawn<ConnectText>(connectText, parent) : nullptr;
    if (!notice) return;
    std::erase_if(notices_, [](const engine::Ref<ConnectText>& n) { return !n || n->IsInPool(); });
    while (static_cast<int>(notices_.size()) >= std::max(maxNotices, 1)) {
        if (ConnectText* oldest = notices_.back().Get()) oldest->Recycle();
        notices_.pop_back();
    }
    notices_.insert(notices_.begin(), engine::Ref<ConnectText>(notice));
    notice->Show(name, connected);
    LayOutNotices();
}

void RankUI::LayOutNotices() {
    int slot = 0;
    for (const auto& ref : notices_) {
        ConnectText* notice = ref.Get();
        // Skipped entries do not advance slot, so the remaining notices close the gap.
        if (!notice || notice->IsInPool()) continue;
        if (auto* rect = notice->GetComponent<engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            // Offsets run down from the parent's top edge: with a pitch of 56 the slots lie at 0,
            // -56 and -112.
            rect->anchoredPosition = {0.0f, -noticePitch * static_cast<float>(slot)};
        }
        ++slot;
    }
}

}  // namespace OruBot
