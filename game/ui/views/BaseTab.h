/*
 * Gives a button the state and look of a tab that carries one piece of data. Start() subscribes to
 * whichever button component the object has, and a click goes out through OnSelect with the tab
 * itself as argument. The tab does not select itself: whoever listens must call SetSelect(), which
 * sets both the flag and the background.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GuiExtension.h"
#include "game/ui/widgets/ButtonScale.h"

namespace KeloExtension::GUI {

// One tab of a tab row, on a button (Button or ButtonScale). A click on an unselected tab raises
// OnSelect; the group decides what it selects.
template <class T>
class BaseTab : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("titleText", titleText);
        v("bgImage", bgImage);
        v("selectedSprite", selectedSprite);
        v("unselectedSprite", unselectedSprite);
        v("setBGNativeSize", setBGNativeSize);
    }
    void Start() override {
        // Button wins when the object has both components. With neither, the tab can still be
        // selected from code but reacts to no click.
        if (auto* b = GetComponent<engine::Button>()) {
            click_ = b->OnClick().Subscribe([this] { OnClick(); });
        } else if (auto* bs = GetComponent<ButtonScale>()) {
            click_ = bs->OnClick().Subscribe([this] { OnClick(); });
        }
    }

    void SetData(const T& data) { Data = data; }
    // Raises no event, so a listener of OnSelect can call it without starting another selection.
    void SetSelect(bool isSelect) {
        isSelected = isSelect;
        if (engine::Image* bg = bgImage.Get()) {
            bg->sprite = isSelect ? selectedSprite : unselectedSprite;
            // Must follow the sprite change, since the two sprites may differ in size.
            if (setBGNativeSize) GuiExtension::SetNativeSize(*bg);
        }
    }
    // Every "_" becomes a line break.
    void SetTitle(std::string title) {
        // For example, "World_2" is shown as "World" with "2" below it.
        for (char& c : title) {
            if (c == '_') c = '\n';
        }
        if (engine::Text* t = titleText.Get()) t->text = std::move(title);
    }
    void OnClick() {
        // A click on the selected tab stops here, so its data is not displayed a second time.
        if (isSelected) return;
        OnSelect.Raise(*this);
    }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> bgImage;
    std::shared_ptr<engine::Sprite> selectedSprite;
    std::shared_ptr<engine::Sprite> unselectedSprite;
    bool setBGNativeSize = false;
    bool isSelected = false;
    T Data{};
    engine::Event<BaseTab<T>&> OnSelect;

private:
    engine::Subscription click_;
};

}  // namespace KeloExtension::GUI
