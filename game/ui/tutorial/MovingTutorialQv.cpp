/*
 * Start subscribes to movement input, collects the path points and runs a looping 0 to 1 tween
 * whose callback places the hand. The first real movement drops both the subscription and the
 * tween and hides the object.
 */
#include "game/ui/tutorial/MovingTutorialQv.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/player/input/ControlPositionJoyStick.h"

void MovingTutorialQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("time", time);
    v("hand", hand);
    v("paths", paths);
}

void MovingTutorialQv::Start() {
    // Subscribed before the early returns below, so the object still hides on movement when it has
    // no hand or no path to animate.
    input_ = ControlPositionJoyStick::OnChangeMoveInput.Subscribe([this](glm::vec2 input) { OnMoveInput(input); });
    std::vector<glm::vec2> points;
    for (auto& p : paths) {
        if (p) points.push_back(p->anchoredPosition);
    }
    engine::RectTransform* h = hand.Get();
    if (!h || points.empty()) return;
    h->anchoredPosition = points.front();
    // A single point leaves the hand resting there. The tween needs two, since points.size() - 2
    // would wrap around for fewer.
    if (points.size() < 2 || time <= 0) return;
    engine::Ref<engine::RectTransform> ref(h);
    tween_ = engine::Tweens::Value(0, 1, time,
                                   [ref, points](float k) {
                                       engine::RectTransform* r = ref.Get();
                                       if (!r) return;
                                       const float along = k * static_cast<float>(points.size() - 1);
                                       // Time is shared equally between segments, whatever their
                                       // length. With 4 points, k = 0.5 gives along = 1.5, halfway
                                       // between points 1 and 2. At k = 1 along is 3, and the cap
                                       // holds i at 2 so that i + 1 stays inside the list.
                                       const size_t i = std::min(points.size() - 2, static_cast<size_t>(along));
                                       r->anchoredPosition = glm::mix(points[i], points[i + 1], along - static_cast<float>(i));
                                   })
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1)
                 .SetUpdate(true)
                 .SetLink(*this);
}

void MovingTutorialQv::OnDestroy() {
    input_.Reset();
    tween_.Kill();
}

void MovingTutorialQv::OnMoveInput(glm::vec2 input) {
    // Input within 0.01 of zero on both axes counts as no movement, so the hand stays.
    if (std::abs(input.x) <= 0.01f && std::abs(input.y) <= 0.01f) return;
    input_.Reset();
    tween_.Kill();
    GetGameObject().SetActive(false);
}
