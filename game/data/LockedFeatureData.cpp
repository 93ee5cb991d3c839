/*
 * Stores a record's unlocked and owned flags and spreads ownership along its links. Own() and
 * UnlockNextFeatures() call each other, so linked features are handled depth first and are
 * finished before the one that links to them. A chain shared by all records holds the features on
 * the current path and keeps a link cycle from recursing forever.
 */
#include "game/data/LockedFeatureData.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

namespace {
// The features whose UnlockNextFeatures is running, innermost last.
std::vector<const LockedFeatureData*>& OwningChain() {
    // One chain serves the whole program without a lock, so ownership calls must not run on two
    // threads at once.
    static std::vector<const LockedFeatureData*> chain;
    return chain;
}
}  // namespace

void LockedFeatureData::Fields(engine::FieldVisitor& v) {
    BaseData::Fields(v);
    v("DefaultUnlocked", DefaultUnlocked);
    v("DefaultOwned", DefaultOwned);
    v("FeaturesToUnlock", FeaturesToUnlock);
    v("FeaturesToOwn", FeaturesToOwn);
}

bool LockedFeatureData::IsUnlocked() const {
    return SaveExtension::GetBool(UNLOCK_KEY(), DefaultUnlocked);
}
void LockedFeatureData::SetIsUnlocked(bool value) {
    SaveExtension::SetBool(UNLOCK_KEY(), value);
}
bool LockedFeatureData::IsOwned() const {
    return SaveExtension::GetBool(OWNED_KEY(), DefaultOwned);
}
void LockedFeatureData::SetIsOwned(bool value) {
    SaveExtension::SetBool(OWNED_KEY(), value);
}

void LockedFeatureData::Unlock() {
    SetIsUnlocked(true);
    OnUnlocked.Raise(ID);
}

void LockedFeatureData::Lock() {
    SetIsUnlocked(DefaultUnlocked);
}

void LockedFeatureData::Own(const std::string& /*placement*/) {
    // The test keeps OnUnlocked from being raised again for a feature already unlocked. Ownership
    // has no such test, so owning a feature twice raises OnOwned twice.
    if (!IsUnlocked()) Unlock();
    UnlockNextFeatures();
    SetIsOwned(true);
    OnOwned.Raise(ID);
}

void LockedFeatureData::UnlockNextFeatures() {
    auto& chain = OwningChain();
    chain.push_back(this);
    for (const auto& f : FeaturesToUnlock) {
        if (f) f->Unlock();
    }
    for (const auto& f : FeaturesToOwn) {
        if (!f) continue;
        // Only features still on the path are refused. If A owns B and B links back to A, the
        // chain is A, B when B meets A, so A is skipped there and B, then A, are saved as owned. A
        // feature reached by two separate branches is owned once per branch.
        if (std::find(chain.begin(), chain.end(), f.get()) != chain.end()) {
            engine::Log::WarningOnce("own-cycle:" + ID + ">" + f->ID,
                                     engine::Str("feature '", ID, "' links back to '", f->ID,
                                                 "' in FeaturesToOwn (a cycle); skipped"));
            continue;
        }
        f->Own("");
    }
    // Without this, a later link to this feature would be taken for a cycle.
    chain.pop_back();
}

void LockedFeatureData::ResetData() {
    SetIsOwned(DefaultOwned);
    SetIsUnlocked(DefaultUnlocked);
}
