/*
 * Resolves which shop entry is in use and sorts entries by their unlocked and owned flags. Only an
 * ID is stored: Use() writes it, UsingID() reads it and Using() turns it into an entry. The
 * filters return new vectors that share the records, so a result does not follow later flag
 * changes.
 */
#include "game/data/ListShopDataZ.h"

#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

std::string ListShopDataZ::UsingID() const {
    std::string first = !Datas.empty() && Datas[0] ? Datas[0]->ID : std::string();
    return SaveExtension::GetString(usingKey(), first);
}

void ListShopDataZ::SetUsingID(const std::string& id) {
    SaveExtension::SetString(usingKey(), id);
}

std::shared_ptr<ShopDataZ> ListShopDataZ::Using() const {
    // A saved ID that is no longer in the list finds nothing; the first entry then stands in, but
    // the stored ID is left as it was.
    if (auto saved = GetData(UsingID())) return saved;
    return Datas.empty() ? nullptr : Datas[0];
}

void ListShopDataZ::Use(ShopDataZ* data) {
    if (!data) return;
    // Saved before the event, so a listener that calls UsingID() gets the new ID.
    SetUsingID(data->ID);
    OnChangeUsing.Raise(ID, data);
}

std::shared_ptr<ShopDataZ> ListShopDataZ::LockedSkin() const {
    for (const auto& entry : Datas) {
        if (entry && !entry->IsUnlocked()) return entry;
    }
    return nullptr;
}

std::vector<std::shared_ptr<ShopDataZ>> ListShopDataZ::GetCanOwnSkins() const {
    std::vector<std::shared_ptr<ShopDataZ>> out;
    for (const auto& entry : Datas) {
        if (entry && entry->IsUnlocked() && !entry->IsOwned()) out.push_back(entry);
    }
    return out;
}

std::vector<std::shared_ptr<ShopDataZ>> ListShopDataZ::OwnedSkins() const {
    std::vector<std::shared_ptr<ShopDataZ>> out;
    for (const auto& entry : Datas) {
        if (entry && entry->IsOwned()) out.push_back(entry);
    }
    return out;
}

// Goes by ownership, not by the unlocked flag: an entry that is unlocked but not owned is included
// here, while LockedSkin() passes over it.
std::vector<std::shared_ptr<ShopDataZ>> ShopDataExtension::LockedDatas(
    const std::vector<std::shared_ptr<ShopDataZ>>& datas) {
    std::vector<std::shared_ptr<ShopDataZ>> out;
    for (const auto& entry : datas) {
        if (entry && !entry->IsOwned()) out.push_back(entry);
    }
    return out;
}
