#pragma once

#include <memory>
#include <string>

#include "game/data/LockedFeatureData.h"

class ListShopDataZ;

// A shop entry (skin or hat): a lockable, ownable feature with a price, belonging to one shop list
// (its Manager), of which it can be the entry in use.
class ShopDataZ : public LockedFeatureData {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnLoaded() override;

    // Makes this the entry in use of its list.
    void Use();
    // This entry's ID is its list's UsingID.
    bool IsUsing() const;
    // The ownership chain, then the analytics event "own" (id = ID), then Use().
    void Own(const std::string& placement) override;

    // The list this entry belongs to, or nullptr. The list refers to its entries, so the entry
    // keeps only a weak link back (the authored reference is moved into it when loaded).
    std::shared_ptr<ListShopDataZ> GetManager() const;
    void SetManager(const std::shared_ptr<ListShopDataZ>& list);

    std::shared_ptr<engine::Asset> NameSprite;  // name picture in the shop; may be empty
    std::shared_ptr<engine::Asset> BGSprite;    // background picture; may be empty
    std::shared_ptr<ListShopDataZ> Manager;     // authored link; empty once loaded (see GetManager)
    int Price = 0;                              // coins

protected:
    ShopDataZ() = default;

private:
    std::weak_ptr<ListShopDataZ> manager_;
};
