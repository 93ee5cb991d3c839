#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GuiExtension.h"

namespace KeloExtension::GUI {

// A screen element that shows one record.
template <class T>
class ItemView : public engine::Behaviour {
public:
    using DataType = T;
    // Stores the record and its index, then ResetView().
    virtual void SetData(const T& data, int index) {
        HoldingData = data;
        Index = index;
        ResetView();
    }
    virtual void ResetView() {}

    T HoldingData{};
    int Index = 0;
};

// An item view of a base record (shared pointer to a type with Name, Description and Avatar):
// fills the name, the description and the avatar picture.
template <class R>
class BaseDataView : public ItemView<std::shared_ptr<R>> {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("nameText", nameText);
        v("descriptionText", descriptionText);
        v("avatarImage", avatarImage);
        v("setNativeSizeAvatar", setNativeSizeAvatar);
    }
    void SetData(const std::shared_ptr<R>& data, int index) override {
        ItemView<std::shared_ptr<R>>::SetData(data, index);
        if (!data) return;
        if (engine::Text* t = nameText.Get()) t->text = data->Name;
        if (engine::Text* t = descriptionText.Get()) t->text = data->Description;
        if (engine::Image* image = avatarImage.Get()) {
            image->sprite = std::dynamic_pointer_cast<engine::Sprite>(data->Avatar);
            if (setNativeSizeAvatar) GuiExtension::SetNativeSize(*image);
        }
    }

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> avatarImage;
    bool setNativeSizeAvatar = false;
};

}  // namespace KeloExtension::GUI
