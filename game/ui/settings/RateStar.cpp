/*
 * Makes a clickable star that reports its number and lets its listener choose the picture.
 */
#include "game/ui/settings/RateStar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/ui/GuiExtension.h"

namespace KeloExtension::GUI {

void RateStar::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("starImage", starImage);
    v("getButton", getButton);
    v("star", star);
}

void RateStar::Awake() {
    if (!starImage) starImage = GetComponent<engine::Image>();
    if (!getButton) getButton = GetComponent<engine::Selectable>();
    // `star` is read at click time, so a number assigned after this subscription still counts.
    click_ = ButtonClick::Subscribe(getButton.Get(), [this] { OnSelect.Raise(star); });
}

void RateStar::OnDestroy() {
    click_.Reset();
}

void RateStar::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Image* image = starImage.Get();
    // A null sprite leaves the current picture and size as they are.
    if (!image || !sprite) return;
    image->sprite = sprite;
    GuiExtension::SetNativeSize(*image);
}

}  // namespace KeloExtension::GUI
