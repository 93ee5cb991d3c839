#pragma once

#include <string>

#include "game/data/BaseData.h"
#include "game/data/ListBaseData.h"

// One interactable object's memory: "is_interacted_" + ID.
class InteractDataZ : public BaseData {
public:
    std::string InteractedKey() const { return "is_interacted_" + ID; }
    bool IsInteracted() const;
    void SetIsInteracted(bool value);
    void ResetData() override { SetIsInteracted(false); }
};

// A plain list of interaction records.
class ListInteractDataZ : public ListBaseData<InteractDataZ> {};
