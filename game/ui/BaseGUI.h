#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}
namespace KeloExtension::Animation {
class GUIAnim;
}

namespace KeloExtension::GUI {

// Every full screen and pop-up: a component on the root of its template "GUI/<class name>",
// created once by GUIController and afterwards only activated and deactivated.
// States: closed (inactive) → showing → open (OnOpened) → hiding (close callback already run)
// → closed (inactive, OnClosed).
class BaseGUI : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override { engine::Behaviour::Fields(v); }
    // The creation step: runs SetUp once, when the screen object is first active.
    void Awake() override { SetUp(); }

    // Wires the screen (find anim; screens wire their buttons here, calling the base first).
    virtual void SetUp();
    // Activates the object and plays the show animation; OnOpened follows its end.
    virtual void Open();
    // Runs and clears CloseCallback, then plays the hide animation; at its end the object is
    // deactivated and OnClosed runs.
    virtual void Close();
    virtual void OnOpened() {}
    virtual void OnClosed();
    // The back action (the phone's back button, Escape) reached this open screen, the topmost
    // one first: true when the screen took it. A plain screen lets it pass to those below.
    virtual bool OnBack() { return false; }

    // Sets the one-shot callback of the next Close.
    void OnClose(std::function<void()> callback) { CloseCallback = std::move(callback); }
    engine::Canvas* MainCanvas();
    // The class name without namespace (the template's name).
    std::string GuiName() const;

    engine::Ref<Animation::GUIAnim> anim;
    engine::Ref<engine::Canvas> mainCanvas;
    std::function<void()> CloseCallback;
};

}  // namespace KeloExtension::GUI
