/*
 * Runs a screen's element animations as one group and reports when the last has ended. The
 * animations are collected once, then each PlayAnim starts them all toward one state and counts
 * their completions down. A run number ties each completion to its run, so late ones from an
 * abandoned run change nothing.
 */
#include "game/ui/anim/GUIAnim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace KeloExtension::Animation {

void GUIAnim::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("animatingInteractable", animatingInteractable);
    v("skipOpenAnim", skipOpenAnim);
    v("skipCloseAnim", skipCloseAnim);
}

void GUIAnim::Awake() {
    CollectAnims();
}

void GUIAnim::CollectAnims() {
    collected_ = true;
    anims.clear();
    group = GetComponent<engine::CanvasGroup>();
    auto add = [this](BaseGraphicAnim* a) {
        if (std::find(anims.begin(), anims.end(), a) == anims.end()) anims.emplace_back(a);
    };
    // Animations on the screen object itself join whatever their ControlByGUIAnim says; the flag
    // is tested only on descendants.
    for (BaseGraphicAnim* a : GetGameObject().GetComponents<BaseGraphicAnim>()) add(a);
    // Descendants active as far up as the screen object: screens are authored inactive, and at
    // their first activation this runs before the children are active in the hierarchy.
    auto walk = [&](auto&& self, engine::Transform& t) -> void {
        for (engine::Transform* child : t.Children()) {
            engine::GameObject& go = child->GetGameObject();
            // An inactive child also cuts off everything below it.
            if (!go.ActiveSelf()) continue;
            for (BaseGraphicAnim* a : go.GetComponents<BaseGraphicAnim>()) {
                if (a->ControlByGUIAnim) add(a);
            }
            self(self, *child);
        }
    };
    walk(walk, GetTransform());
}

void GUIAnim::SetInput(bool on) {
    if (engine::CanvasGroup* g = group.Get()) g->interactable = on;
}

void GUIAnim::PlayAnim(GraphicState state, std::function<void()> finish) {
    if (!collected_) CollectAnims();
    std::erase_if(anims, [](const engine::Ref<BaseGraphicAnim>& a) { return !a; });
    // Raised before the skip test, so a skipped run also invalidates completions still due from an
    // earlier one.
    const int run = ++run_;
    bool skip = (state == GraphicState::Visible && skipOpenAnim) ||
                (state == GraphicState::Hidden && skipCloseAnim) || anims.empty();
    if (skip) {
        for (auto& a : anims) a->SetState(state);
        SetInput(true);
        if (finish) finish();
        return;
    }
    // The full count must be set before anything starts, because a GraphicScale with mustWait off
    // completes as it starts. With three animations the count goes 3, 2, 1, 0 and only the third
    // completion calls finish.
    pending_ = static_cast<int>(anims.size());
    SetInput(animatingInteractable);
    engine::Ref<GUIAnim> self(this);
    auto shared = std::make_shared<std::function<void()>>(std::move(finish));
    // Copy: a completion may run inside PlayAnimation and start another run.
    std::vector<engine::Ref<BaseGraphicAnim>> list = anims;
    for (auto& a : list) {
        // A completion run earlier in this loop may have destroyed this element.
        if (!a) continue;
        a->KillAnimation();
        a->PlayAnimation(state, [self, run, shared] {
            GUIAnim* me = self.Get();
            // The reference covers this object being destroyed before the completion arrives.
            if (!me || me->run_ != run) return;
            if (--me->pending_ > 0) return;
            me->SetInput(true);
            if (*shared) (*shared)();
        });
    }
}

}  // namespace KeloExtension::Animation
