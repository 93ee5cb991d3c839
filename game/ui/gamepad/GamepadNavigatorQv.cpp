/*
 * Lets a gamepad operate whichever pop-up is on top. Once a frame, Update turns the pad state into
 * a direction, a press and a back request, looks up the topmost pop-up and then runs Move, Press,
 * Back and PlaceRing in that order. These steps share the tracked pop-up and the focused control.
 * The focus is dropped when another pop-up comes on top, so it belongs to the pop-up being
 * tracked. Positions are compared in screen bounds, so controls under different parents can be
 * neighbours.
 */
#include "game/ui/gamepad/GamepadNavigatorQv.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/BasePopupGUI.h"
#include "game/ui/GUIController.h"
#include "game/ui/widgets/ButtonScale.h"

using engine::GamepadButton;
using engine::Input;
using KeloExtension::GUI::BasePopupGUI;

namespace {

// The bounds hold a corner in x, y and a width and height in z, w: {100, 50, 40, 20} gives the
// centre (120, 60). A control without a RectTransform counts as lying at the origin.
glm::vec2 Centre(const engine::Selectable& s) {
    const auto* r = s.GetGameObject().GetComponent<engine::RectTransform>();
    if (!r) return glm::vec2(0);
    const glm::vec4 b = r->ScreenBounds();
    return {b.x + b.z / 2, b.y + b.w / 2};
}

// A control that is none of these three types ignores the press. The toggle has no Click here, so
// its interactable state is checked before its value is flipped.
void Click(engine::Selectable& s) {
    if (auto* scale = dynamic_cast<KeloExtension::GUI::ButtonScale*>(&s)) {
        scale->Click();
    } else if (auto* button = dynamic_cast<engine::Button*>(&s)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(&s)) {
        if (toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn);
    }
}

}  // namespace

void GamepadNavigatorQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("stickThreshold", stickThreshold);
    v("sliderStep", sliderStep);
}

// The prefab's root stays hidden until PlaceRing has a target. What is kept is its "Frame" child,
// whose parent is later switched on and off. Without the prefab or that child ring_ stays empty,
// and navigation still works, only without a visible ring.
void GamepadNavigatorQv::Awake() {
    auto tpl = engine::Resources::Load<engine::Template>("Prefabs/UI/FocusRing");
    engine::GameObject* ring = tpl ? engine::Resources::Instantiate(tpl, &GetTransform()) : nullptr;
    if (!ring) return;
    ring->SetActive(false);
    engine::Transform* frame = ring->GetTransform().Find("Frame");
    ring_ = frame ? frame->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void GamepadNavigatorQv::Update() {
    const engine::InputState* pad = Input::State();
    if (!pad) return;
    auto down = [pad](GamepadButton b) { return pad->GetGamepadButtonDown(b); };
    const glm::vec2 stick = Input::GetStick(engine::GamepadStick::Left);
    const bool stickPushed = glm::length(stick) > stickThreshold;
    glm::vec2 direction(0);
    if (down(GamepadButton::DPadUp)) direction = {0, 1};
    if (down(GamepadButton::DPadDown)) direction = {0, -1};
    if (down(GamepadButton::DPadLeft)) direction = {-1, 0};
    if (down(GamepadButton::DPadRight)) direction = {1, 0};
    // Only the frame in which the stick passes the threshold counts as a step, so holding it does
    // not race through the buttons. At 0.5, the lengths 0.3, 0.7, 0.9, 0.4, 0.6 step at 0.7 and at
    // 0.6. A new push overrides a d-pad press of the same frame.
    if (stickPushed && !stickHeld_) direction = stick;
    stickHeld_ = stickPushed;
    const bool press = down(GamepadButton::A);
    const bool back = down(GamepadButton::B);

    BasePopupGUI* top = nullptr;
    // An idle pad with no tracked pop-up skips the search. While one is tracked the search runs
    // every frame, so that its closing is noticed without any input.
    if (direction != glm::vec2(0) || press || back || popup_) top = TopPopup();
    if (top != popup_.Get()) {  // another pop-up on top, or none: start afresh
        popup_ = top;
        focused_.Reset();
    }
    if (!top) {
        if (ring_) ring_->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(false);
        return;
    }
    // Moving comes before pressing: a direction and A in the same frame click the newly focused
    // control.
    if (direction != glm::vec2(0)) Move(direction);
    if (press) Press();
    if (back) Back();
    // Placed again every frame, so the ring follows a control that moves or hides.
    PlaceRing();
}

BasePopupGUI* GamepadNavigatorQv::TopPopup() const {
    if (!BasePopupGUI::HasOpeningPopup()) return nullptr;
    BasePopupGUI* best = nullptr;
    int bestOrder = std::numeric_limits<int>::min();
    for (auto& [name, ref] : KeloExtension::GUI::GUIController::Ins()->instantiatedGUIs) {
        auto* popup = dynamic_cast<BasePopupGUI*>(ref.Get());
        if (!popup || !popup->GetGameObject().ActiveInHierarchy()) continue;
        const engine::Canvas* canvas = popup->GetComponent<engine::Canvas>();
        const int order = canvas ? canvas->sortOrder : 0;
        // With >=, pop-ups of equal order resolve to the one met last. A pop-up without a canvas
        // competes with order 0.
        if (order >= bestOrder) {
            bestOrder = order;
            best = popup;
        }
    }
    return best;
}

std::vector<engine::Selectable*> GamepadNavigatorQv::Candidates(BasePopupGUI& popup) const {
    std::vector<engine::Selectable*> out;
    for (engine::Selectable* s : popup.GetGameObject().GetComponentsInChildren<engine::Selectable>()) {
        if (s->GetGameObject().ActiveInHierarchy() && s->IsInteractable()) out.push_back(s);
    }
    return out;
}

engine::Selectable* GamepadNavigatorQv::Nearest(const std::vector<engine::Selectable*>& candidates,
                                                engine::Selectable* from, glm::vec2 direction) {
    // An empty direction cannot be normalized, so it returns the starting control.
    if (!from || direction == glm::vec2(0)) return from;
    const glm::vec2 dir = glm::normalize(direction);
    const glm::vec2 origin = Centre(*from);
    engine::Selectable* best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Selectable* s : candidates) {
        if (s == from) continue;
        const glm::vec2 d = Centre(*s) - origin;
        const float along = glm::dot(d, dir);
        if (along <= 1) continue;  // not that way
        // The absolute 2D cross product is the sideways distance from the line along dir. Going
        // right from (0, 0), a control at (100, 0) scores 100 and one at (60, 40) scores 60 + 2 *
        // 40 = 140, so the first wins. Equal scores keep the earlier candidate.
        const float aside = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2 * aside;  // straight ahead beats a nearer one off to the side
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void GamepadNavigatorQv::Move(glm::vec2 direction) {
    BasePopupGUI* popup = popup_.Get();
    if (!popup) return;
    std::vector<engine::Selectable*> candidates = Candidates(*popup);
    if (candidates.empty()) return;
    engine::Selectable* current = focused_.Get();
    // Also catches a focused control that has since been hidden or disabled.
    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        focused_ = candidates.front();  // the first press only shows where the focus is
        return;
    }
    // Only a mostly sideways push changes the value; a vertical or exactly diagonal one moves the
    // focus on. With a range of 0 to 50 and a sliderStep of 0.1, each push is worth 5.
    if (auto* slider = dynamic_cast<engine::Slider*>(current);
        slider && std::abs(direction.x) > std::abs(direction.y)) {
        const float step = (slider->maxValue - slider->minValue) * sliderStep;
        slider->SetValue(slider->Value() + (direction.x > 0 ? step : -step));
        return;
    }
    focused_ = Nearest(candidates, current, direction);
}

void GamepadNavigatorQv::Press() {
    BasePopupGUI* popup = popup_.Get();
    if (!popup) return;
    engine::Selectable* current = focused_.Get();
    if (!current || !current->GetGameObject().ActiveInHierarchy()) {
        // The direction does not matter: a missing or hidden focus makes Move take the first
        // candidate. The next A then clicks it.
        Move({0, 1});  // nothing focused yet: focus first
        return;
    }
    engine::Ref<GamepadNavigatorQv> self(this);
    Click(*current);
    if (!self) return;
}

// Takes the first visible entry of closeButtons, then falls back to a usable control named
// "Close". With neither, B does nothing.
void GamepadNavigatorQv::Back() {
    BasePopupGUI* popup = popup_.Get();
    if (!popup) return;
    engine::Selectable* close = nullptr;
    for (auto& ref : popup->closeButtons) {
        if (ref && ref->GetGameObject().ActiveInHierarchy()) {
            close = ref.Get();
            break;
        }
    }
    if (!close) {  // pop-ups that close through their own button (an offer, a rating)
        for (engine::Selectable* s : Candidates(*popup)) {
            if (s->GetGameObject().Name() == "Close") {
                close = s;
                break;
            }
        }
    }
    if (close) Click(*close);
}

void GamepadNavigatorQv::PlaceRing() {
    engine::RectTransform* ring = ring_.Get();
    if (!ring) return;
    engine::GameObject& holder = ring->GetTransform().Parent()->GetGameObject();
    engine::Selectable* current = focused_.Get();
    const auto* target = current ? current->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!target || !current->GetGameObject().ActiveInHierarchy()) {
        holder.SetActive(false);
        return;
    }
    holder.SetActive(true);
    const glm::vec4 box = target->ScreenBounds();
    const engine::Canvas* canvas = ring->GetCanvas();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    ring->anchorMin = ring->anchorMax = glm::vec2(0);
    ring->pivot = glm::vec2(0);
    // Screen pixels are divided by the canvas scale, then widened by 12 units on each side. At
    // scale 2 the box {200, 100, 300, 60} gives the position (88, 38) and the size (174, 54). The
    // zero anchors and pivot above make the position count from the parent's lower left corner.
    ring->anchoredPosition = glm::vec2(box.x, box.y) / scale - glm::vec2(12);
    ring->sizeDelta = glm::vec2(box.z, box.w) / scale + glm::vec2(24);
}
