#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

// Base of every authored record. Records are assets loaded once and shared; their saved state
// lives only in the preferences store, under keys built from ID.
class BaseData : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Ordinal equality of ID.
    bool HasSameID(const BaseData& other) const { return ID == other.ID; }
    bool HasSameID(std::string_view id) const { return ID == id; }
    // Puts the record's saved state back to its defaults; the base has none.
    virtual void ResetData() {}

    std::string ID;           // identity in every saved key and comparison; unique across records
    std::string Name;         // worlds: the scene's name; rooms: the room's name
    std::string Description;  // display text (worlds: also the "Mode" analytics value)
    std::shared_ptr<engine::Asset> Avatar;  // picture shown in lists and offers; may be empty
    int SortPriority = 0;                   // authoring order only
};

// Group labels of the authoring tools; no role in the game.
struct BaseDataConst {
    static constexpr const char* NAME = "Infors/Name";
    static constexpr const char* ID = "Infors/ID";
    static constexpr const char* DESCRIPTION = "Infors/Description";
    static constexpr const char* INFORS = "Infors";
};
