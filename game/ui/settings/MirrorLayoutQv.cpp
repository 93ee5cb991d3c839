/*
 * Mirrors rectangles from a snapshot taken in Awake, never from their current values, so applying
 * the same state twice changes nothing further.
 */
#include "game/ui/settings/MirrorLayoutQv.h"

#include "engine/ui/RectTransform.h"
#include "game/data/PlayerOptions.h"
#include "game/player/input/ControlPositionJoyStick.h"

void MirrorLayoutQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("targets", targets);
    v("joystick", joystick);
}

void MirrorLayoutQv::Awake() {
    authored_.clear();
    for (auto& ref : targets) {
        const engine::RectTransform* r = ref.Get();
        // An empty reference still gets an entry, keeping authored_ and targets matched by index.
        authored_.push_back(r ? Layout{r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition} : Layout{});
    }
    Apply(PlayerOptions::LeftHanded());
    option_ = PlayerOptions::OnChangeOption.Subscribe([this] {
        // The event carries no option name, so the layout is reapplied only when the left-handed
        // value really differs.
        if (PlayerOptions::LeftHanded() != mirrored_) Apply(!mirrored_);
    });
}

void MirrorLayoutQv::OnDestroy() {
    option_.Reset();
}

void MirrorLayoutQv::Apply(bool mirrored) {
    mirrored_ = mirrored;
    for (size_t i = 0; i < targets.size() && i < authored_.size(); ++i) {
        engine::RectTransform* r = targets[i].Get();
        if (!r) continue;
        const Layout& a = authored_[i];
        if (!mirrored) {
            r->anchorMin = a.anchorMin;
            r->anchorMax = a.anchorMax;
            r->pivot = a.pivot;
            r->anchoredPosition = a.position;
            continue;
        }
        // Min and max trade places to stay ordered: anchors 0 to 0.3 become 0.7 to 1, and a
        // position of 120 becomes -120.
        r->anchorMin = {1 - a.anchorMax.x, a.anchorMin.y};
        r->anchorMax = {1 - a.anchorMin.x, a.anchorMax.y};
        r->pivot = {1 - a.pivot.x, a.pivot.y};
        r->anchoredPosition = {-a.position.x, a.position.y};
    }
    if (ControlPositionJoyStick* stick = joystick.Get()) stick->ResetRestPosition();
}
