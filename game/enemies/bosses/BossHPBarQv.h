#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/anim/BaseGraphicAnim.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The boss's hit-point bar on the play screen: it shows with the boss's name when a fight
// starts, its fill eases toward the boss's hit points, and it hides when the fight ends.
class BossHPBarQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show(const std::string& bossName);
    void Close();
    // The target fill: current ÷ total (0 for a boss with no hit points at all).
    void UpdateHP(int current, int total);

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> progressImage;
    float updateSpeed = 5;  // [1/s] the fill's catch-up rate
    engine::Ref<KeloExtension::Animation::BaseGraphicAnim> anim;
    float hp = 1;  // target fill, 0..1

    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
    engine::Subscription start_, end_, update_;
};
