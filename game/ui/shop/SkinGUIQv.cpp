/*
 * Opening the screen gathers the skin records from the data manager and hands them to the card
 * list.
 */
#include "game/ui/shop/SkinGUIQv.h"

#include "game/data/DataManagerQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/ui/shop/SelectSkinListQv.h"
#include "game/util/GameAnalytics.h"

void SkinGUIQv::Fields(engine::FieldVisitor& v) {
    BasePauseGUI::Fields(v);
    v("list", list);
}

void SkinGUIQv::Open() {
    BasePauseGUI::Open();
    GameAnalytics::LogEvent("show_select_skin", {});
    std::vector<std::shared_ptr<ShopDataZ>> skins;
    DataManagerQv* data = DataManagerQv::Ins();
    if (data && data->ShopSkins) skins = data->ShopSkins->Datas;
    // Works on a copy, so the shared list keeps its entries. Closing the gaps keeps card positions
    // continuous: {A, null, B} fills cells 0 and 1.
    std::erase_if(skins, [](const std::shared_ptr<ShopDataZ>& s) { return !s; });
    if (SelectSkinListQv* l = list.Get()) l->Display(skins);
}
