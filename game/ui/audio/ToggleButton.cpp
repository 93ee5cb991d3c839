/*
 * A two-state button that keeps isActive and mirrors it in the images and titles of its configs. A
 * click flips the state, tells the listeners and then redraws; SetUp sets the state from code and
 * redraws without telling them.
 */
#include "game/ui/audio/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GuiExtension.h"
#include "game/ui/widgets/ButtonScale.h"

namespace KeloExtension::Audio {

void ToggleConfigs::Fields(engine::FieldVisitor& v) {
    v("MainImage", MainImage);
    v("SetNativeSize", SetNativeSize);
    v("DisableSprite", DisableSprite);
    v("ActiveSprite", ActiveSprite);
    v("TitleText", TitleText);
    v("DisableTitle", DisableTitle);
    v("ActiveTitle", ActiveTitle);
}

void ToggleButton::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("configs", configs);
    v("button", button);
    v("isActive", isActive);
}

void ToggleButton::Awake() {
    // An authored button wins; otherwise the one on this object is used. Button and ButtonScale
    // are tried separately, and any other Selectable gets no click handler.
    if (!button) button = GetComponent<engine::Selectable>();
    auto click = [this] { Click(); };
    if (auto* b = dynamic_cast<engine::Button*>(button.Get())) {
        click_ = b->OnClick().Subscribe(click);
    } else if (auto* bs = dynamic_cast<GUI::ButtonScale*>(button.Get())) {
        click_ = bs->OnClick().Subscribe(click);
    }
    Refresh();
}

void ToggleButton::SetUp(bool active) {
    isActive = active;
    Refresh();
}

void ToggleButton::Click() {
    isActive = !isActive;
    // Listeners run before the redraw, so a state they change is what gets drawn: if a click turns
    // it on and OnToggle calls SetUp(false), the second callback receives false and the disabled
    // look remains.
    if (OnToggle) OnToggle(isActive);
    if (OnToggleCallback) OnToggleCallback(GetGameObject().Name(), isActive);
    Refresh();
}

void ToggleButton::Refresh() {
    for (ToggleConfigs& c : configs) {
        if (engine::Image* image = c.MainImage.Get()) {
            image->sprite = isActive ? c.ActiveSprite : c.DisableSprite;
            // Must follow the sprite change, since the size is read from the new sprite; a null
            // sprite leaves the old size.
            if (c.SetNativeSize) GUI::GuiExtension::SetNativeSize(*image);
        }
        if (engine::Text* title = c.TitleText.Get()) title->text = isActive ? c.ActiveTitle : c.DisableTitle;
    }
}

}  // namespace KeloExtension::Audio
