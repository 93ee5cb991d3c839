#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The play-time clock on the play screen: the session's play time as "mm:ss", kept up to date
// by the session's play-time notices.
class TimeDisplayQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Shows the current play time and starts listening.
    void Start() override;
    void OnDestroy() override;

    void Show(float seconds);

    engine::Ref<engine::Text> timeText;

private:
    engine::Subscription update_;
};
