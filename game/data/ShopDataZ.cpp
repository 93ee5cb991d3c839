/*
 * Links a shop entry to its list and leaves selection to that list: owning an entry also puts it
 * to use, and whether it is in use is read from the list's UsingID.
 */
#include "game/data/ShopDataZ.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/data/ListShopDataZ.h"
#include "game/util/GameAnalytics.h"

void ShopDataZ::Fields(engine::FieldVisitor& v) {
    LockedFeatureData::Fields(v);
    v("NameSprite", NameSprite);
    v("BGSprite", BGSprite);
    v("Manager", Manager);
    v("Price", Price);
}

void ShopDataZ::OnLoaded() {
    if (Manager) SetManager(Manager);
}

std::shared_ptr<ListShopDataZ> ShopDataZ::GetManager() const {
    if (Manager) return Manager;
    return manager_.lock();
}

void ShopDataZ::SetManager(const std::shared_ptr<ListShopDataZ>& list) {
    // The weak link must be set before Manager is reset: OnLoaded passes Manager itself by
    // reference, so resetting first would empty `list` too and lose the link.
    manager_ = list;
    Manager.reset();
}

void ShopDataZ::Use() {
    if (auto list = GetManager()) {
        list->Use(this);
    } else {
        engine::Log::WarningOnce("shop-no-manager:" + ID,
                                 engine::Str("shop entry '", ID, "' has no Manager list; not used"));
    }
}

bool ShopDataZ::IsUsing() const {
    auto list = GetManager();
    return list && list->UsingID() == ID;
}

void ShopDataZ::Own(const std::string& placement) {
    LockedFeatureData::Own(placement);
    GameAnalytics::LogEvent("own", {AnalyticsParam::Text("id", ID)});
    Use();
}
