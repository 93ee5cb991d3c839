/*
 * Runs one pooled icon's flight as a single tween sequence: pop up at a screen point, travel to a
 * target, return to the pool, then report. The sequence is the only flight state, and both a new
 * jump and recycling kill it first.
 */
#include "game/ui/widgets/JumpIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GuiExtension.h"

void JumpIcon::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("iconImage", iconImage);
    v("timeCollect", timeCollect);
}

// A flight left running would keep moving the icon after the pool hands it out again.
void JumpIcon::OnRecycled() {
    flight_.Kill();
}

void JumpIcon::SetIcon(const std::shared_ptr<engine::Sprite>& icon, bool setNative) {
    engine::Image* image = iconImage ? iconImage.Get() : GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = icon;
    if (setNative) KeloExtension::GUI::GuiExtension::SetNativeSize(*image);
}

void JumpIcon::Jump(glm::vec2 from, std::function<glm::vec2()> to, float timeScaleUp, float timeCollect,
                    std::function<void()> finish) {
    auto* rect = GetComponent<engine::RectTransform>();
    flight_.Kill();
    // With nothing to move, the icon is returned and `finish` still runs, so a caller waiting for
    // the arrival is not left hanging.
    if (!rect) {
        Recycle();
        if (finish) finish();
        return;
    }
    using KeloExtension::GUI::GuiExtension;
    engine::Ref<engine::RectTransform> self(rect);
    engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(0));
    rect->anchoredPosition = GuiExtension::AnchoredPositionAt(*rect, from);
    glm::vec2 start = rect->anchoredPosition;
    flight_ = engine::Tweens::NewSequence();
    flight_.Append(engine::Tweens::Scale(t, 1.0f, timeScaleUp).SetEase(engine::Ease::OutBack));
    flight_.Append(engine::Tweens::Value(0, 1, timeCollect,
                                         [self, start, to](float k) {
                                             engine::RectTransform* r = self.Get();
                                             if (!r) return;
                                             // The target is converted anew each step while the
                                             // start stays fixed: from (0, 0) to (200, 100), k =
                                             // 0.25 gives (50, 25). Without `to` the icon stays at
                                             // its start.
                                             glm::vec2 end = to ? GuiExtension::AnchoredPositionAt(*r, to()) : start;
                                             r->anchoredPosition = glm::mix(start, end, k);
                                         })
                       .SetEase(engine::Ease::Linear));
    engine::Ref<JumpIcon> me(this);
    flight_.OnComplete([me, finish = std::move(finish)] {
        // The icon may already be gone; `finish` runs either way, after the recycling.
        if (JumpIcon* icon = me.Get()) icon->Recycle();
        if (finish) finish();
    });
    flight_.SetUpdate(true);
    flight_.SetLink(GetGameObject());
}
