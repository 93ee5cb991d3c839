/*
 * Turns a player's entry into a ResetPosition call on the transporter; the call is virtual, so a
 * ship returns by its own rules.
 */
#include "game/world/TransportReseterQv.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/world/TransporterQv.h"

void TransportReseterQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("transporter", transporter);
}

void TransportReseterQv::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(TagNamesQv::Player)) return;
    if (TransporterQv* t = transporter.Get()) t->ResetPosition();
}
