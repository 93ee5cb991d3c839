/*
 * Keeps a label in step with one resource's quantity while the bar is enabled, and stages the
 * arrival of gained units. Enabling refreshes the label before listening for changes, so it starts
 * correct; disabling drops the listener.
 */
#include "game/ui/widgets/InventoryBar.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Text.h"
#include "game/data/inventory/InventoryData.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/widgets/GetPointBar.h"

void InventoryBar::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("data", data);
    v("quantityText", quantityText);
    v("getPointBar", getPointBar);
    v("getSound", getSound);
}

void InventoryBar::OnEnable() {
    UpdateQuantities();
    change_ = InventoryData::OnChangeQuantity.Subscribe([this](InventoryData* changed, bool) {
        // Matched by ID, not by pointer, so a change raised through another object with the same
        // ID also counts.
        if (changed && data && changed->ID == data->ID) UpdateQuantities();
    });
}

void InventoryBar::OnDisable() {
    change_.Reset();
}

void InventoryBar::UpdateQuantities() {
    if (engine::Text* t = quantityText.Get()) t->SetText(data ? std::to_string(data->Quantity()) : "0");
}

void InventoryBar::Get(glm::vec2 position, int /*quantities*/, std::function<void()> complete) {
    engine::Ref<InventoryBar> self(this);
    // Holds a weak reference: if the bar is gone on arrival, `complete` still runs and only the
    // sound and label are skipped.
    auto arrived = [self, complete = std::move(complete)] {
        InventoryBar* me = self.Get();
        if (me && me->getSound) {
            if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(me->getSound);
        }
        if (complete) complete();
        if (me) me->UpdateQuantities();
    };
    if (KeloExtension::UI::GetPointBar* bar = getPointBar.Get()) {
        bar->Get(5, position, nullptr, std::move(arrived));
    } else {
        arrived();
    }
}
