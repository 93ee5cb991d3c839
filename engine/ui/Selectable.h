#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class Transition { None, ColorTint, Scale };

// Base of the pressable controls. Interactable when its own flag is on and no canvas group
// above forbids it. While pressed it tints its target graphic or scales its object.
class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ > 0; }
    // The colour the target graphic is multiplied by now (white unless tinting).
    Color CurrentTint() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    Event<>& OnDown() { return onDown_; }
    Event<>& OnUp() { return onUp_; }

protected:
    void ApplyState();

private:
    int pressed_ = 0;  // fingers down on it
    bool scaled_ = false;
    Event<> onDown_, onUp_;
};

}  // namespace engine

ENGINE_ENUM(engine::Transition, {"None", 0}, {"ColorTint", 1}, {"Scale", 2});
