/*
 * Update starts one probe coroutine at a time, and the coroutine's last step shows or hides the
 * notice by how the request ended. The coroutine and the HTTP callback share a heap-held Probe, so
 * an answer can still be written after the screen has let go of it. isRequesting is the gate
 * between Update and the coroutine: set once a probe begins, cleared at its end or by OnDisable.
 */
#include "game/services/NoInternetGUI.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"

struct NoInternetGUI::Probe {
    engine::HttpRequestId id = 0;
    bool done = false;
    engine::HttpResult result = engine::HttpResult::ConnectionError;
};

void NoInternetGUI::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("popup", popup);
    v("timeDelay", timeDelay);
}

void NoInternetGUI::Start() {
    SetNotice(false);
}

void NoInternetGUI::SetNotice(bool visible) {
    if (engine::GameObject* notice = popup.Get()) notice->SetActive(visible);
}

void NoInternetGUI::Update() {
    if (isRequesting || engine::Time::GameTime() < FirstProbeTime) return;
    std::string url = engine::Settings::Get("connectivity.probe_url", "");
    if (url.empty()) {
        if (!warnedNoAddress)
            engine::Log::Info("NoInternetGUI: no probe address (setting connectivity.probe_url)");
        warnedNoAddress = true;
        return;
    }
    StartRoutine(RunProbe(std::move(url)));
}

void NoInternetGUI::OnDisable() {
    // The probe routine stops with the object; forget its request so the next enable starts afresh.
    if (probe && !probe->done && engine::Runtime::Exists()) {
        if (auto* http = engine::Runtime::Current().Get<engine::Http>()) http->Cancel(probe->id);
    }
    probe.reset();
    isRequesting = false;
}

engine::Routine NoInternetGUI::RunProbe(std::string url) {
    engine::Http* http = engine::Runtime::Current().Get<engine::Http>();
    // Leaves before isRequesting is set, so a later Update tries again.
    if (!http) co_return;
    isRequesting = true;
    auto current = std::make_shared<Probe>();
    probe = current;
    engine::HttpRequest request;
    request.url = std::move(url);
    request.maxResponseBytes = 64 * 1024;
    current->id = http->Send(std::move(request), [current](const engine::HttpResponse& response) {
        current->done = true;
        current->result = response.result;
    });
    // The request is already under way, so this wait and the answer overlap: with timeDelay 1, an
    // answer after 0.3 s is handled at about 1 s, one after 4 s at about 4 s.
    co_await engine::WaitSeconds{timeDelay};
    // Polled frame by frame: an awaited WaitUntil whose predicate owns a shared pointer is
    // destroyed twice by this compiler's coroutine code.
    while (!current->done) co_await engine::NextFrame{};
    isRequesting = false;
    // The local pointer keeps the result alive for the next line.
    probe.reset();
    SetNotice(current->result == engine::HttpResult::ConnectionError);
}
