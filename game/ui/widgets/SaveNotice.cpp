/*
 * Mirrors the preferences store's failing state onto the notice object, setting it once in Start
 * and afterwards only when the state polled each frame flips.
 */
#include "game/ui/widgets/SaveNotice.h"

#include "engine/prefs/Prefs.h"

namespace KeloExtension::GUI {

void SaveNotice::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("notice", notice);
}

void SaveNotice::Start() {
    shown = engine::Prefs::SavingFails();
    if (engine::GameObject* go = notice.Get()) go->SetActive(shown);
}

void SaveNotice::Update() {
    bool failing = engine::Prefs::SavingFails();
    if (failing == shown) return;
    shown = failing;
    if (engine::GameObject* go = notice.Get()) go->SetActive(shown);
}

}  // namespace KeloExtension::GUI
