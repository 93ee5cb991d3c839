#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/ListBaseData.h"
#include "game/data/ShopDataZ.h"

// A shop list (one for skins, one for hats; told apart by ID). It always has an entry in use:
// the saved one, "using_item_" + ID, while it still is in the list, otherwise the first entry.
class ListShopDataZ : public ListBaseData<ShopDataZ> {
public:
    std::string usingKey() const { return "using_item_" + ID; }
    // The saved text, or the first entry's ID when nothing is saved ("" for an empty list).
    std::string UsingID() const;
    void SetUsingID(const std::string& id);
    // The entry with UsingID; the first entry when none has it (nullptr for an empty list).
    std::shared_ptr<ShopDataZ> Using() const;
    // Saves `data` as the entry in use, then raises OnChangeUsing(ID, data). Ownership is not
    // checked: callers use owned entries.
    virtual void Use(ShopDataZ* data);

    // The first entry that is not unlocked, or nullptr.
    std::shared_ptr<ShopDataZ> LockedSkin() const;
    // Unlocked and not owned, in order.
    std::vector<std::shared_ptr<ShopDataZ>> GetCanOwnSkins() const;
    // Owned, in order.
    std::vector<std::shared_ptr<ShopDataZ>> OwnedSkins() const;

    // The list's ID and the entry now in use (records live as long as the loaded lists).
    static inline engine::Event<const std::string&, ShopDataZ*> OnChangeUsing;
};

// Shop-list helpers.
class ShopDataExtension {
public:
    // The entries that are not owned, in order.
    static std::vector<std::shared_ptr<ShopDataZ>> LockedDatas(
        const std::vector<std::shared_ptr<ShopDataZ>>& datas);
};
