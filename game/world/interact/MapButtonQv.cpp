/*
 * Opens a set of togglers when pressed and can close them again after a delay or on a revive.
 * TurnOnObjects counts the open reports, and FinishTurnOn, run when the count reaches the total,
 * schedules the closing. CancelPending ends both stages, so it comes before each change of course:
 * a new press, a restore or a revive.
 */
#include "game/world/interact/MapButtonQv.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerQv.h"
#include "game/world/TogglerQv.h"

void MapButtonQv::Fields(engine::FieldVisitor& v) {
    InteractableObjectQv::Fields(v);
    v("autoClose", autoClose);
    v("timeWaitClose", timeWaitClose);
    v("closeWhenPlayerRevive", closeWhenPlayerRevive);
    v("outsideToggles", outsideToggles);
    v("insideToggles", insideToggles);
}

void MapButtonQv::OnDestroy() {
    revive_.Reset();
    CancelPending();
}

std::vector<TogglerQv*> MapButtonQv::AllToggles() const {
    std::vector<TogglerQv*> all;
    for (const auto* list : {&outsideToggles, &insideToggles}) {
        for (const auto& t : *list) {
            // Empty references are skipped, so callers can use the pointers without a check.
            if (TogglerQv* toggler = t.Get()) all.push_back(toggler);
        }
    }
    return all;
}

void MapButtonQv::CancelPending() {
    closeCall_.Kill();
    // Frees the counter, so the weak pointers in open callbacks expire and late reports do
    // nothing.
    opening_.reset();
}

void MapButtonQv::Init(bool startState) {
    engine::Ref<MapButtonQv> self(this);
    revive_ = PlayerQv::OnRevive.Subscribe([self] {
        if (MapButtonQv* me = self.Get()) me->OnPlayerRevive();
    });
    // Comes before the pose, so that an earlier opening or closing cannot alter the restored
    // state.
    CancelPending();
    SetState(startState);
    SetObjectState(startState);
}

void MapButtonQv::SetState(bool isOn) {
    // On means pressed, and a pressed button cannot be acted on.
    SetInteractable(!isOn);
}

void MapButtonQv::SetObjectState(bool isOpen) {
    for (TogglerQv* toggler : AllToggles()) toggler->SetState(isOpen);
}

void MapButtonQv::BeInteract(PlayerQv& /*player*/) {
    SetInteractable(false);
    TurnOnObjects();
}

void MapButtonQv::TurnOnObjects() {
    CancelPending();
    opening_ = std::make_shared<int>(0);
    std::weak_ptr<int> counter = opening_;
    const int total = TotalToggle();
    engine::Ref<MapButtonQv> self(this);
    for (TogglerQv* toggler : AllToggles()) {
        toggler->Open([self, counter, total] {
            std::shared_ptr<int> count = counter.lock();
            MapButtonQv* me = self.Get();
            if (!count || !me) return;
            if (++*count == total) me->FinishTurnOn();
        });
    }
}

void MapButtonQv::FinishTurnOn() {
    opening_.reset();
    if (!autoClose) return;
    engine::Ref<MapButtonQv> self(this);
    closeCall_ = engine::Tweens::DelayedCall(
                     timeWaitClose,
                     [self] {
                         MapButtonQv* me = self.Get();
                         if (!me) return;
                         // The button works again as the closing starts, not when it ends.
                         me->SetInteractable(true);
                         for (TogglerQv* toggler : me->AllToggles()) toggler->Close(nullptr);
                     },
                     true)
                     .SetLink(*this);
}

void MapButtonQv::OnPlayerRevive() {
    // Without the flag a revive changes nothing, and a scheduled closing still runs.
    if (!closeWhenPlayerRevive) return;
    CancelPending();
    // Sets the togglers closed directly, whereas the timed path uses Close.
    SetObjectState(false);
    SetInteractable(true);
}
