#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class Animator;
class RectTransform;
class Selectable;
}  // namespace engine

// A pointing hand over one button, in a dark overlay with a hole where the button is (the
// overlay takes every touch but those in the hole). Lives from Show to the button's press, then
// runs the finish and goes back to its pool. The template is "Prefabs/ClickTutorial".
class ClickTutorial : public KeloExtension::RecyclableObject {
public:
    static constexpr const char* TemplatePath = "Prefabs/ClickTutorial";

    void Fields(engine::FieldVisitor& v) override;
    void OnRecycled() override;

    // Stretches the overlay over the screen, puts the hole on `button` and waits for its press.
    void Show(engine::Selectable& button, std::function<void()> finish);
    bool IsShowing() const { return currentButton.Get() != nullptr; }

    engine::Ref<engine::RectTransform> root;  // the full-screen overlay
    engine::Ref<engine::RectTransform> mask;  // the hole over the button
    engine::Ref<engine::Animator> handAnim;   // "Play" trigger
    std::function<void()> onFinish;
    engine::Ref<engine::Selectable> currentButton;

private:
    void Finish();
    engine::Subscription click_;
};
