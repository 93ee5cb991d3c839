/*
 * Keeps a skin's unlock progress in the save store and reports it as a share of the total.
 */
#include "game/data/SkinDataZ.h"

#include "engine/core/Fields.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

void SkinDataZ::Fields(engine::FieldVisitor& v) {
    ShopDataZ::Fields(v);
    v("ModelTemplate", ModelTemplate);
    v("TotalUnlockProgress", TotalUnlockProgress);
}

int SkinDataZ::UnlockProgress() const {
    return SaveExtension::GetInt(ProgressKey(), 0);
}
void SkinDataZ::SetUnlockProgress(int value) {
    SaveExtension::SetInt(ProgressKey(), value);
}

float SkinDataZ::UnlockPercent() const {
    if (TotalUnlockProgress <= 0) return 0;
    // Both sides are cast first: 1 step of 4 gives 0.25, not the 0 of integer division.
    return static_cast<float>(UnlockProgress()) / static_cast<float>(TotalUnlockProgress);
}
