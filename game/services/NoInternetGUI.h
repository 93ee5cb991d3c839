#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Keeps probing a public web page and shows `popup`, a blocking notice, while the device cannot
// connect. Sits on an always-present screen. The first probe goes out once 5.5 s of game time
// have passed; each probe waits at least `timeDelay` seconds of game time and then for its
// answer, and the next one starts on the following frame. Only a connection error (no answer at
// all) shows the notice; any answer, error statuses included, hides it.
// The probe address is the setting "connectivity.probe_url"; without it nothing is probed.
class NoInternetGUI : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> popup;  // the notice
    float timeDelay = 1;                    // least game time [s] per probe
    bool isRequesting = false;

    static constexpr float FirstProbeTime = 5.5f;  // game time [s]

private:
    struct Probe;
    engine::Routine RunProbe(std::string url);
    void SetNotice(bool visible);

    std::shared_ptr<Probe> probe;
    bool warnedNoAddress = false;
};
