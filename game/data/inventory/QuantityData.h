#pragma once

#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "game/data/inventory/InventoryData.h"

// An amount of one record: a cost, a reward, a bundle entry.
template <class T>
struct QuantityData {
    std::shared_ptr<T> Data;
    int Quantity = 0;
    void Fields(engine::FieldVisitor& v) {
        v("Data", Data);
        v("Quantity", Quantity);
    }
};

// An amount of a resource: held or not, added or taken.
struct TemporaryInventory : QuantityData<InventoryData> {
    // The resource holds at least Quantity.
    bool HasEnoughQuantity() const { return Data && Data->Quantity() >= Quantity; }
    void AddQuantity() const {
        if (Data) Data->AddQuantity(Quantity);
    }
    // Takes Quantity when there is enough; otherwise nothing.
    void SubtractQuantity() const {
        if (Data && HasEnoughQuantity()) Data->TryConsume(Quantity);
    }
};

// A bundle of resource amounts (a price in several resources, a reward of several).
struct ListTemporaryInventory {
    std::vector<TemporaryInventory> Temporaries;

    // Every entry has enough (true for an empty bundle).
    bool HasEnoughQuantities() const {
        for (const auto& t : Temporaries)
            if (!t.HasEnoughQuantity()) return false;
        return true;
    }
    void AddQuantity() const {
        for (const auto& t : Temporaries) t.AddQuantity();
    }
    void SubtractQuantity() const {
        for (const auto& t : Temporaries) t.SubtractQuantity();
    }
    // The resource of the first entry without enough, or nullptr.
    std::shared_ptr<InventoryData> GetNotEnoughInventory() const {
        for (const auto& t : Temporaries)
            if (!t.HasEnoughQuantity()) return t.Data;
        return nullptr;
    }
    void Fields(engine::FieldVisitor& v) { v("Temporaries", Temporaries); }
};
