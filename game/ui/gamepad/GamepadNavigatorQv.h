#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace engine
namespace KeloExtension::GUI {
class BasePopupGUI;
}

// A gamepad works every pop-up: the d-pad or the left stick moves a focus ring between the
// topmost pop-up's buttons (to the nearest one in that direction; left and right change a
// focused slider), A presses the focused button (or flips a switch), B presses the pop-up's
// close button. The ring shows from the first gamepad press until that pop-up closes. On the
// persistent manager root.
class GamepadNavigatorQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // Reads the pad (nothing else while it is idle) and keeps the ring on the focused control.
    void Update() override;

    // One navigation step toward `direction` (screen axes, y up) among `candidates`, from
    // `from`; `from` itself when nothing lies that way. Exposed for tests.
    static engine::Selectable* Nearest(const std::vector<engine::Selectable*>& candidates,
                                       engine::Selectable* from, glm::vec2 direction);

    engine::Selectable* Focused() const { return focused_.Get(); }
    KeloExtension::GUI::BasePopupGUI* FocusedPopup() const { return popup_.Get(); }

    float stickThreshold = 0.5f;  // the stick counts as a push past this
    float sliderStep = 0.1f;      // a slider moves by this share of its range per push

private:
    KeloExtension::GUI::BasePopupGUI* TopPopup() const;
    std::vector<engine::Selectable*> Candidates(KeloExtension::GUI::BasePopupGUI& popup) const;
    void Move(glm::vec2 direction);
    void Press();
    void Back();
    void PlaceRing();

    engine::Ref<engine::Selectable> focused_;
    engine::Ref<KeloExtension::GUI::BasePopupGUI> popup_;
    engine::Ref<engine::RectTransform> ring_;
    bool stickHeld_ = false;
};
