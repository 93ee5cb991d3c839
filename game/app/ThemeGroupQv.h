#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A group of scenery objects that belongs to one colour theme: shown only while the remote
// ThemeID ("theme_id") names its theme.
class ThemeGroupQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Decides at once with resetOnStart; then after the start-up (waitRemoteConfig clear) or at
    // the remote fetch (waitRemoteConfig set). Without an application manager, only the first.
    void Start() override;
    void OnDestroy() override;

    // Activates the group's object when themeID is the remote ThemeID, deactivates it otherwise.
    void SetUp();

    int32_t themeID = 0;
    bool waitRemoteConfig = false;
    bool resetOnStart = false;

private:
    static engine::Routine WaitForStartUp(engine::Ref<ThemeGroupQv> group);
    engine::Subscription fetched_;
};
