/*
 * Fills the base point's offer from a shop item. Init decides once whether the stand shows, then
 * an ownership event or the reward itself hides it; with no shopData the getters return zero or
 * empty values.
 */
#include "game/boosters/points/GetSkinPointQv.h"

#include "engine/core/GameObject.h"
#include "game/data/SkinDataZ.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/world/AuthoringLog.h"

void GetSkinPointQv::Fields(engine::FieldVisitor& v) {
    GetPointQv::Fields(v);
    v("shopData", shopData);
}

void GetSkinPointQv::OnDestroy() {
    // The subscribed lambda captures a plain `this`, so the subscription has to end with the
    // object.
    owned_.Reset();
}

int GetSkinPointQv::Price() const {
    return shopData ? shopData->Price : 0;
}
std::string GetSkinPointQv::ID() const {
    return shopData ? shopData->ID : std::string();
}
std::string GetSkinPointQv::Name() const {
    return shopData ? shopData->Name : std::string();
}
std::string GetSkinPointQv::Description() const {
    return shopData ? shopData->Description : std::string();
}
std::shared_ptr<engine::Asset> GetSkinPointQv::Avatar() const {
    return shopData ? shopData->Avatar : nullptr;
}

void GetSkinPointQv::Init() {
    if (!shopData) {
        LogAuthoringError(*this, "no shopData to offer; the stand is hidden");
        Hide();
        return;
    }
    if (shopData->IsOwned()) {
        Hide();
        return;
    }
    // Shop data of another type is still offered, but puts no model on the stand.
    if (auto* skin = dynamic_cast<SkinDataZ*>(shopData.get())) {
        if (engine::GameObject* model = PlaceModel(skin->ModelTemplate)) {
            // Running on the spot: the stand shows the skin in motion.
            if (auto* animator = model->GetComponentInChildren<CharacterAnimatorQv>(true)) animator->SetSpeed(1);
        }
    }
    // Reached only while the item is unowned, so a stand hidden above takes no subscription.
    owned_ = LockedFeatureData::OnOwned.Subscribe([this](const std::string& id) {
        if (shopData && id == shopData->ID) Hide();
    });
}

void GetSkinPointQv::OnPlayerEnter(PlayerQv& player) {
    // Runs before the base checks, so the item unlocks even when another offer keeps the window
    // from opening.
    if (shopData && IsOffering() && !shopData->IsUnlocked()) shopData->Unlock();
    GetPointQv::OnPlayerEnter(player);
}

void GetSkinPointQv::Get() {
    if (shopData) shopData->Own("");
    Hide();
}
