/*
 * Show lays out the overlay, stores the target and the callback, subscribes to the button's press
 * and moves the hole over it. The press leads to Finish, which clears that state, runs the
 * callback and recycles the object. OnRecycled clears the same state again, so an overlay sent
 * back before the press keeps no handler or callback.
 */
#include "game/ui/tutorial/ClickTutorial.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/app/ButtonClick.h"
#include "game/ui/GuiExtension.h"

void ClickTutorial::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("root", root);
    v("mask", mask);
    v("handAnim", handAnim);
}

void ClickTutorial::Show(engine::Selectable& button, std::function<void()> finish) {
    if (engine::RectTransform* r = root.Get()) {
        r->GetTransform().SetLocalScale(glm::vec3(1));
        r->SetAnchors({0, 0}, {1, 1});
        r->anchoredPosition = {0, 0};
        r->sizeDelta = {0, 0};
    }
    currentButton = &button;
    onFinish = std::move(finish);
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(&button, [this] { Finish(); });
    if (engine::Animator* a = handAnim.Get()) a->SetTrigger("Play");
    engine::RectTransform* hole = mask.Get();
    auto* target = button.GetGameObject().GetComponent<engine::RectTransform>();
    if (hole && target) {
        // The hole's size and place in canvas units of its own parent, from the button's screen box.
        const glm::vec4 box = target->ScreenBounds();
        engine::RectTransform* parent = hole->ParentRect();
        const float scale = parent ? parent->LocalToScreen()[0][0] : 1.0f;
        hole->anchorMin = hole->anchorMax = glm::vec2(0.5f);
        hole->pivot = glm::vec2(0.5f);
        // The box is in pixels, so it is divided by the parent's screen scale: 300 px at scale 1.5
        // becomes 200 canvas units. A scale of zero or less falls back to 1 to avoid dividing by
        // zero.
        hole->sizeDelta = glm::vec2(box.z, box.w) / (scale > 0 ? scale : 1.0f);
        hole->anchoredPosition =
            KeloExtension::GUI::GuiExtension::AnchoredPositionAt(*hole, glm::vec2(box.x + box.z / 2, box.y + box.w / 2));
    }
}

void ClickTutorial::Finish() {
    // Moved to a local so the callback does not depend on this object's storage while it runs.
    std::function<void()> finish = std::move(onFinish);
    onFinish = nullptr;
    click_.Reset();
    currentButton.Reset();
    // The callback may destroy this object, so the reference is tested before Recycle touches it.
    engine::Ref<ClickTutorial> self(this);
    if (finish) finish();
    if (self) Recycle();
}

void ClickTutorial::OnRecycled() {
    click_.Reset();
    currentButton.Reset();
    onFinish = nullptr;
}
