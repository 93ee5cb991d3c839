#pragma once

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/ListBaseData.h"
#include "game/data/ShopDataZ.h"

// A character skin. Checkpoints advance its unlock progress, "get_skin_progress_" + ID, until it
// reaches TotalUnlockProgress.
class SkinDataZ : public ShopDataZ {
public:
    void Fields(engine::FieldVisitor& v) override;

    std::string ProgressKey() const { return "get_skin_progress_" + ID; }
    int UnlockProgress() const;
    void SetUnlockProgress(int value);
    // UnlockProgress / TotalUnlockProgress (may pass 1; 0 when the total is not above 0).
    float UnlockPercent() const;
    bool CanUnlock() const { return UnlockProgress() >= TotalUnlockProgress; }

    std::shared_ptr<engine::Template> ModelTemplate;  // the character model; may be empty
    int TotalUnlockProgress = 1;                      // steps that unlock the skin; above 0
};

// A plain list of skins.
class ListSkinDataZ : public ListBaseData<SkinDataZ> {};
