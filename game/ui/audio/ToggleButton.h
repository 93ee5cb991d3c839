#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Selectable;
class Sprite;
class Text;
}  // namespace engine

namespace KeloExtension::Audio {

// One picture/title pair a ToggleButton switches.
struct ToggleConfigs {
    engine::Ref<engine::Image> MainImage;
    bool SetNativeSize = false;
    std::shared_ptr<engine::Sprite> DisableSprite;
    std::shared_ptr<engine::Sprite> ActiveSprite;
    engine::Ref<engine::Text> TitleText;
    std::string DisableTitle;
    std::string ActiveTitle;
    void Fields(engine::FieldVisitor& v);
};

// A two-state button: a click flips isActive, reports it and refreshes the look.
class ToggleButton final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void SetUp(bool active);
    void Click();
    void Refresh();

    std::vector<ToggleConfigs> configs;
    engine::Ref<engine::Selectable> button;  // a Button or ButtonScale; the one on this object if unset
    bool isActive = false;
    std::function<void(bool)> OnToggle;
    // Every ToggleButton's clicks: the object's name and the new value.
    static inline std::function<void(const std::string&, bool)> OnToggleCallback;

private:
    engine::Subscription click_;
};

}  // namespace KeloExtension::Audio
