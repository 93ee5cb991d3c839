#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/BaseData.h"

// A record that can be unlocked and owned (rooms, shop entries, item creators). Its two flags
// live in the store under "FEATURE_UNLOCKED_" + ID and "FEATURE_OWNED_" + ID; these keys are
// shared by every kind, which is why IDs are unique across all records.
class LockedFeatureData : public BaseData {
public:
    void Fields(engine::FieldVisitor& v) override;

    std::string UNLOCK_KEY() const { return "FEATURE_UNLOCKED_" + ID; }
    std::string OWNED_KEY() const { return "FEATURE_OWNED_" + ID; }

    // Plain reads and writes of the flags; no events.
    bool IsUnlocked() const;
    void SetIsUnlocked(bool value);
    bool IsOwned() const;
    void SetIsOwned(bool value);

    // Saves the feature unlocked, then raises OnUnlocked.
    void Unlock();
    // Back to DefaultUnlocked (a feature unlocked by default stays unlocked); no event.
    void Lock();
    // The ownership chain: unlock this if it is locked, UnlockNextFeatures(), save it owned,
    // raise OnOwned. Linked features' events therefore come before this one's OnOwned.
    // The base ignores `placement`.
    virtual void Own(const std::string& placement);
    // Unlock() each of FeaturesToUnlock, then Own("") each of FeaturesToOwn, in order, even those
    // already unlocked or owned. A feature already being owned further up the chain (a link
    // cycle, which content checks forbid) is skipped with one warning.
    void UnlockNextFeatures();
    // Both flags back to their defaults; no events.
    void ResetData() override;

    bool DefaultUnlocked = false;
    bool DefaultOwned = false;
    std::vector<std::shared_ptr<LockedFeatureData>> FeaturesToUnlock;  // unlocked when this is owned
    std::vector<std::shared_ptr<LockedFeatureData>> FeaturesToOwn;     // owned when this is owned

    // Argument: the feature's ID.
    static inline engine::Event<const std::string&> OnUnlocked;
    static inline engine::Event<const std::string&> OnOwned;
};
