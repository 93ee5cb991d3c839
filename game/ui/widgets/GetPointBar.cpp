/*
 * Throws pooled icons from a point and counts them in at the destination. Get() starts the routine
 * Fly(), which launches all the icons in one go and then waits on a shared counter. Each icon runs
 * two chained tweens, a hop and then a move, and ends in `arrive`, which lowers the counter,
 * reports the step, puts the icon away and pulses the destination. Every path an icon can take has
 * to lower the counter once, or `finish` would not run.
 */
#include "game/ui/widgets/GetPointBar.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GuiExtension.h"
#include "game/util/PoolObjects.h"

namespace KeloExtension::UI {

void GetPointBar::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("destination", destination);
    v("icon", icon);
    v("jumpPower", jumpPower);
    v("jumpRange", jumpRange);
    v("iconTemplate", iconTemplate);
    v("timeIncrease", timeIncrease);
    v("totalTimeRoot", totalTimeRoot);
}

void GetPointBar::Awake() {
    // An authored template is kept; the resource is loaded only as a default.
    if (!iconTemplate) iconTemplate = engine::Resources::Load<engine::Template>("Prefabs/JumpIcon");
}

void GetPointBar::Get(int quantities, glm::vec2 position, std::function<void()> stepFinish,
                      std::function<void()> finish) {
    StartRoutine(Fly(quantities, position, std::move(stepFinish), std::move(finish)));
}

void GetPointBar::Pulse() {
    engine::RectTransform* d = destination.Get();
    if (!d) return;
    // Arrivals can come faster than a pulse lasts. Stopping the old one and resetting the scale to
    // 1 makes each pulse start from the same size.
    iconSeq.Kill(false);
    engine::Transform& t = d->GetTransform();
    t.SetLocalScale(glm::vec3(1));
    iconSeq = engine::Tweens::NewSequence();
    // Grows to 1.3 in the first 0.1 seconds, then shrinks back over 0.2, so a pulse lasts 0.3
    // seconds.
    iconSeq.Insert(0, engine::Tweens::Scale(t, 1.3f, 0.1f));
    iconSeq.Insert(0.1f, engine::Tweens::Scale(t, 1.0f, 0.2f));
    iconSeq.SetUpdate(true);
}

engine::Routine GetPointBar::Fly(int quantities, glm::vec2 position, std::function<void()> stepFinish,
                                 std::function<void()> finish) {
    // Shared with the tween callbacks, which may run after this routine's own locals are gone.
    auto pending = std::make_shared<int>(quantities);
    // The callbacks hold references, not raw pointers, so each can check whether the bar and its
    // icon still exist.
    engine::Ref<GetPointBar> self(this);
    engine::Random& rng = engine::Runtime::Current().Rng();
    for (int i = 0; i < quantities; ++i) {
        engine::GameObject* go =
            iconTemplate ? PoolObjects::Ins()->Spawn<engine::GameObject>(iconTemplate) : nullptr;
        engine::RectTransform* r = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        if (!r) {
            // No usable icon: count it as arrived so the fly still ends.
            --*pending;
            if (stepFinish) stepFinish();
            continue;
        }
        // The parent, scale and anchors are set before the position, because a pooled icon may
        // keep values from its last flight and anchoredPosition is measured from the anchors
        // within the parent.
        go->GetTransform().SetParent(&GetTransform(), false);
        go->GetTransform().SetLocalScale(glm::vec3(1));
        r->anchorMin = r->anchorMax = glm::vec2(0.5f);
        r->anchoredPosition = GUI::GuiExtension::AnchoredPositionAt(*r, position);
        if (destination) r->sizeDelta = destination->Size();
        if (auto* image = go->GetComponent<engine::Image>()) {
            // The sprite comes first, since the native size is taken from it.
            image->sprite = icon;
            GUI::GuiExtension::SetNativeSize(*image);
        }
        // With the defaults icon 0 takes 1 second and icon 2 takes 1 + 0.15 × 2 = 1.3 seconds. All
        // start together, so the longer flights are what spreads out the arrivals.
        float total = totalTimeRoot + timeIncrease * static_cast<float>(i);
        // For a total of 1.3 seconds, a share of 0.5 gives 0.65 seconds to the hop and 0.65 to the
        // move.
        float share = rng.Range(0.4f, 0.6f);
        glm::vec2 start = r->anchoredPosition;
        // The landing point lies in a square reaching jumpRange to each side of the start.
        glm::vec2 land =
            start + glm::vec2(rng.Range(-jumpRange, jumpRange), rng.Range(-jumpRange, jumpRange));
        // Copied so that the hop tween does not need the bar.
        float power = jumpPower;
        engine::Ref<engine::RectTransform> iconRef(r);
        // The count and `stepFinish` do not depend on the icon or the bar, so an arrival is
        // reported even when either has gone.
        auto arrive = [self, iconRef, pending, stepFinish] {
            --*pending;
            if (stepFinish) stepFinish();
            if (engine::RectTransform* ir = iconRef.Get()) {
                // Pooled icons go back for reuse; one without the component is only hidden.
                if (auto* rec = ir->GetComponent<RecyclableObject>()) {
                    rec->Recycle();
                } else {
                    ir->GetGameObject().SetActive(false);
                }
            }
            if (GetPointBar* bar = self.Get()) bar->Pulse();
        };
        auto moveToDestination = [self, iconRef, total, share, arrive] {
            engine::RectTransform* ir = iconRef.Get();
            GetPointBar* bar = self.Get();
            // With the icon or the bar gone there is nothing to move, so the arrival is counted at
            // once.
            if (!ir || !bar) return arrive();
            glm::vec2 from = ir->anchoredPosition;
            // Worked out when the hop ends, so a destination that moved during the hop is still
            // met; a later move is not followed. Without a destination the icon stays where it
            // landed for the rest of its time.
            glm::vec2 to = bar->destination ? GUI::GuiExtension::AnchoredPositionAt(
                                                  *ir, GUI::GuiExtension::ScreenCenter(*bar->destination))
                                            : from;
            engine::Tweens::Value(0, 1, (1 - share) * total,
                                  [iconRef, from, to](float k) {
                                      if (auto* x = iconRef.Get())
                                          x->anchoredPosition = glm::mix(from, to, k);
                                  })
                .SetUpdate(true)
                .OnComplete(arrive);
        };
        // The hop adds an arc to the straight line from start to landing. The term 4k(1 - k) is 0
        // at both ends and 1 at k = 0.5, so the icon rises jumpPower at most, 50 by default.
        engine::Tweens::Value(0, 1, share * total,
                              [iconRef, start, land, power](float k) {
                                  if (auto* x = iconRef.Get())
                                      x->anchoredPosition =
                                          glm::mix(start, land, k) + glm::vec2(0, power * 4 * k * (1 - k));
                              })
            .SetUpdate(true)
            .OnComplete(moveToDestination);
    }
    // Waits at least one frame, so `finish` comes on a later frame even when `quantities` is zero
    // or no icon could be made.
    do {
        co_await engine::NextFrame{};
    } while (*pending > 0);
    if (finish) finish();
}

}  // namespace KeloExtension::UI
