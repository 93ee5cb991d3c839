#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
}
class Speech;

// The first run's welcome: the first time its screen opens, the speech bubble tells `lines`;
// once told ("tutorial_welcome_done"), never again.
class FirstRunSpeechQv : public engine::Behaviour {
public:
    static constexpr const char* DONE_KEY = "tutorial_welcome_done";

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    engine::Ref<Speech> speech;
    std::vector<std::string> lines;
};

// The shop's first visit: when the play screen shows (a session's start, a revive) and the player
// can afford a skin not yet owned, a pointing hand shows the SKINS button until it is pressed, as
// soon as nothing else is open; once done ("tutorial_shop_done"), never again.
class ShopTutorialQv : public engine::Behaviour {
public:
    static constexpr const char* DONE_KEY = "tutorial_shop_done";

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows the hand when the moment allows (one bool checked per frame otherwise).
    void Update() override;

    // The price of the cheapest skin not owned, or -1 when every skin is owned.
    static int CheapestLockedPrice();

    engine::Ref<engine::Selectable> shopButton;

private:
    bool affordable_ = false;
};
