#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/util/GameAnalytics.h"
#include "game/util/Singleton.h"

class ListShopDataZ;
class ListItemDataZ;
class ListWorldDataZ;

// Holds the game's four data lists, loaded once per run when the first scene starts, one after
// another: "Datas/_List" + "/Skins", "/Hats", "/Items", "/Worlds". Everything that needs them
// waits for IsLoaded(). A list whose resource is missing (or is of another type) stays nullptr,
// logged once by path; every user of that list must skip it.
class DataManagerQv : public KeloExtension::Singleton<DataManagerQv> {
public:
    static constexpr const char* ListRoot = "Datas/_List";

    void Start() override;

    // False from the start of loading until all four lists are in; never false again after.
    bool IsLoaded() const { return isLoaded_; }

    // The current view mode's name for analytics ("tps" unless the player chose first-person).
    static bool IsTPS();
    static std::string GetViewName(bool isTps) { return isTps ? "tps" : "fps"; }
    static std::string CurrentViewName() { return GetViewName(IsTPS()); }
    // The "view" analytics parameter.
    static AnalyticsParam ViewParam() { return AnalyticsParam::Text("view", CurrentViewName()); }

    std::shared_ptr<ListShopDataZ> ShopSkins;
    std::shared_ptr<ListShopDataZ> Hats;
    std::shared_ptr<ListItemDataZ> Items;
    std::shared_ptr<ListWorldDataZ> Worlds;

private:
    engine::Routine LoadDatas();

    bool isLoaded_ = false;
    bool loading_ = false;
};
