#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A pooled picture that flies across a canvas: a picked-up item into the inventory bar, a coin
// into the coin bar. Its object needs a RectTransform with point anchors; it flies in its
// parent's space. Flights run on real time.
class JumpIcon : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnRecycled() override;

    // Sets the picture; `setNative` sizes the icon to the picture's pixel size.
    void SetIcon(const std::shared_ptr<engine::Sprite>& icon, bool setNative);
    // Placed at the screen point `from`, it grows from 0 to 1 in `timeScaleUp` (overshooting),
    // then flies in a straight line to where `to` says the target is (asked every step, so a
    // target that moves meanwhile is still met) in `timeCollect`; then it goes back to the pool
    // and `finish` runs. Screen points are pixels, origin bottom-left.
    void Jump(glm::vec2 from, std::function<glm::vec2()> to, float timeScaleUp, float timeCollect,
              std::function<void()> finish);

    engine::Ref<engine::Image> iconImage;  // the picture; the Image beside it when unset
    float timeCollect = 0.6f;              // [s]

private:
    engine::Sequence flight_;
};
