#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Selectable;
class Sprite;
}  // namespace engine

namespace KeloExtension::GUI {

// One star of the rating pop-up: a click raises OnSelect with its value.
class RateStar : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Sets the picture and sizes the image to it.
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Ref<engine::Image> starImage;       // the image on this object when unset
    engine::Ref<engine::Selectable> getButton;  // the button on this object when unset
    int star = 1;                               // its value, 1..n
    engine::Event<int> OnSelect;

private:
    engine::Subscription click_;
};

}  // namespace KeloExtension::GUI
