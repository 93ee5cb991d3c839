/*
 * Supplies a booster's details to the shared offer point and starts the booster when the offer is
 * taken. It hides on the manager's start event, matched by ID.
 */
#include "game/boosters/points/GetBoosterPointQv.h"

#include "game/boosters/BoosterManagerQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/world/AuthoringLog.h"

void GetBoosterPointQv::Fields(engine::FieldVisitor& v) {
    GetPointQv::Fields(v);
    v("booster", booster);
}

void GetBoosterPointQv::OnDestroy() {
    state_.Reset();
}

// This and the getters below return an empty value without a booster, so they can be called before
// Init has checked it.
std::string GetBoosterPointQv::ID() const {
    return booster ? booster->ID : std::string();
}
std::string GetBoosterPointQv::Name() const {
    return booster ? booster->Name : std::string();
}
std::string GetBoosterPointQv::Description() const {
    return booster ? booster->Description : std::string();
}
std::shared_ptr<engine::Asset> GetBoosterPointQv::Avatar() const {
    return booster ? booster->Avatar : nullptr;
}

void GetBoosterPointQv::Init() {
    if (!booster) {
        LogAuthoringError(*this, "no booster to offer; the stand is hidden");
        Hide();
        return;
    }
    state_ = BoosterManagerQv::OnUpdateBoosterState.Subscribe([this](BoosterZ* b, bool started) {
        // An end notice is ignored: the booster running out does not bring the point back.
        if (started && b && booster && b->ID == booster->ID) Hide();
    });
}

// Does not hide the point itself; the start announcement does that.
void GetBoosterPointQv::Get() {
    if (BoosterManagerQv* manager = BoosterManagerQv::Ins()) manager->UseBooster(booster, "map");
}
