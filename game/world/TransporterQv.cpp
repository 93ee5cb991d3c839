/*
 * Holds the waiting or set-off state shared by transporters. Go and Back both set isMoved, which
 * shuts out further entries until ResetPosition clears it.
 */
#include "game/world/TransporterQv.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/trigger/TagNamesQv.h"

void TransporterQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("guide", guide);
}

void TransporterQv::Start() {
    // Virtual, so a subclass also takes up its own starting place here.
    ResetPosition();
}

void TransporterQv::OnTriggerEnter(engine::Collider& other) {
    if (!isMoved && other.GetGameObject().CompareTag(TagNamesQv::Player)) Go();
}

void TransporterQv::ResetPosition() {
    isMoved = false;
    if (engine::GameObject* g = guide.Get()) g->SetActive(true);
}

void TransporterQv::Go() {
    SetOff();
}

void TransporterQv::Back() {
    SetOff();
}

void TransporterQv::SetOff() {
    isMoved = true;
    if (engine::GameObject* g = guide.Get()) g->SetActive(false);
}
