/*
 * Shows and hides a screen by switching its game object and, when a GUIAnim sits on it, playing
 * the matching animation. OnOpened and OnClosed are called from the handler given to the
 * animation, or at once when none is played. Those handlers hold the screen by a Ref, as it may be
 * destroyed before they run.
 */
#include "game/ui/BaseGUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/GUIController.h"
#include "game/ui/anim/GUIAnim.h"

namespace KeloExtension::GUI {

void BaseGUI::SetUp() {
    anim = GetComponent<Animation::GUIAnim>();
}

engine::Canvas* BaseGUI::MainCanvas() {
    if (!mainCanvas) mainCanvas = GetComponent<engine::Canvas>();
    return mainCanvas.Get();
}

std::string BaseGUI::GuiName() const {
    // typeid on the object gives the derived screen's class, not BaseGUI.
    return GUIController::ClassName(typeid(*this));
}

void BaseGUI::Open() {
    GetGameObject().SetActive(true);
    engine::Ref<BaseGUI> self(this);
    auto opened = [self] {
        if (BaseGUI* me = self.Get()) me->OnOpened();
    };
    if (Animation::GUIAnim* a = anim.Get()) {
        a->PlayAnim(Animation::GraphicState::Visible, opened);
    } else {
        opened();
    }
}

void BaseGUI::Close() {
    if (CloseCallback) {
        auto callback = std::move(CloseCallback);
        // Cleared before the call, so a callback that calls Close again is not run twice.
        CloseCallback = nullptr;
        callback();
    }
    engine::Ref<BaseGUI> self(this);
    auto closed = [self] {
        BaseGUI* me = self.Get();
        if (!me) return;
        me->GetGameObject().SetActive(false);
        me->OnClosed();
    };
    // The hide animation needs an active object; a screen closed before it ever opened just
    // finishes at once.
    Animation::GUIAnim* a = anim.Get();
    if (a && GetGameObject().ActiveInHierarchy()) {
        a->PlayAnim(Animation::GraphicState::Hidden, closed);
    } else {
        // No handler is passed, because closed() is called directly below and must run once.
        if (a) a->PlayAnim(Animation::GraphicState::Hidden, nullptr);
        closed();
    }
}

void BaseGUI::OnClosed() {
    GetGameObject().SetActive(false);
}

}  // namespace KeloExtension::GUI
