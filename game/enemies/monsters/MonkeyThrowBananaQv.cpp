/*
 * Ties two animation events to a banana in the hand and one that flies. Start subscribes both
 * handlers and OnDestroy drops them, since they capture this. With no eventTrigger set, neither
 * handler is subscribed.
 */
#include "game/enemies/monsters/MonkeyThrowBananaQv.h"

#include "engine/core/GameObject.h"
#include "game/enemies/monsters/BananaMoveQv.h"
#include "game/util/AnimationEventTrigger.h"

void MonkeyThrowBananaQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("bananaHolding", bananaHolding);
    v("bananaMove", bananaMove);
    v("eventTrigger", eventTrigger);
}

void MonkeyThrowBananaQv::Start() {
    AnimationEventTrigger* t = eventTrigger.Get();
    if (!t) return;
    action_ = t->RegisterEvent("Action", [this] { ThrowBanana(); });
    startAction_ = t->RegisterEvent("StartAction", [this] { DisplayBananaHolding(); });
}

void MonkeyThrowBananaQv::OnDestroy() {
    action_.Reset();
    startAction_.Reset();
}

void MonkeyThrowBananaQv::DisplayBananaHolding() {
    if (engine::GameObject* b = bananaHolding.Get()) b->SetActive(true);
}

void MonkeyThrowBananaQv::ThrowBanana() {
    // Each reference is tested by itself, so a missing hand banana does not stop the throw.
    if (engine::GameObject* b = bananaHolding.Get()) b->SetActive(false);
    if (BananaMoveQv* m = bananaMove.Get()) m->Move();
}
