/*
 * Turns a press into a rewarded ad request and, if the ad is rewarded, asks the session to put the
 * vehicle on the player. A waiting flag allows one request at a time.
 */
#include "game/boosters/controls/VehicleButtonQv.h"

#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/VehicleDataZ.h"
#include "game/services/AdManager.h"
#include "game/world/AuthoringLog.h"

void VehicleButtonQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("wingData", wingData);
    v("button", button);
}

void VehicleButtonQv::Start() {
    if (!wingData) LogAuthoringError(*this, "no wingData: the button gives nothing");
    // An unset button falls back to the Selectable on this same object.
    if (!button) button = GetComponent<engine::Selectable>();
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(button.Get(), [this] { OnClick(); });
}

void VehicleButtonQv::OnDestroy() {
    click_.Reset();
}

void VehicleButtonQv::OnClick() {
    if (waitingAd_ || !wingData) return;
    auto* ads = API::Ads::AdManager::Ins();
    if (!ads) return;
    // Set before the request, so that an answer given during the call can still clear it.
    waitingAd_ = true;
    engine::Ref<VehicleButtonQv> self(this);
    ads->ShowRewardedVideo(Placement, [self](bool rewarded) {
        VehicleButtonQv* me = self.Get();
        if (!me) return;
        // Cleared whether or not the ad was rewarded, so the button can be pressed again.
        me->waitingAd_ = false;
        if (rewarded) me->Reward();
    });
}

void VehicleButtonQv::Reward() {
    if (GameplayManagerQv* session = GameplayManagerQv::Ins()) session->UseVehicle(wingData, "button");
}
