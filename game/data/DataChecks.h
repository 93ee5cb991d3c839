#pragma once

// Content checks over every record under "Datas/": the four data lists exist; every record has
// an ID and IDs are unique across all records (the feature keys are shared by every kind); the
// FeaturesToUnlock / FeaturesToOwn links form no cycle; every shop entry belongs to exactly one
// shop list, which is its Manager; every skin's TotalUnlockProgress is above 0; every world has
// rooms; lists hold no empty entries. Each problem is one warning. Needs a current Runtime.
void RunDataChecks();
