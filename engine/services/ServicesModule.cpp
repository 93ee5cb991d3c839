#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Http.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/EventUploader.h"
#include "engine/services/RemoteConfig.h"

namespace engine {

// Installs the per-runtime clients: Http (one worker thread, started on first use), the event
// uploader with its outbox, analytics, attribution, remote configuration and ad mediation.
// At the start of every frame (Stage::Input) the pump hands finished HTTP requests to their
// callbacks, runs the clients' waiting continuations, advances the ad provider by the real
// frame time and moves outbox events on. So every callback of these services runs on the main
// thread, before the frame's Update.
void RegisterServicesModule(Runtime& runtime) {
    Http* http = runtime.Get<Http>();
    if (!http) http = &runtime.Set(std::make_unique<Http>());
    EventUploader& uploader = runtime.Set(std::make_unique<EventUploader>(*http));
    runtime.Set(std::make_unique<Analytics>(uploader));
    runtime.Set(std::make_unique<Attribution>(uploader));
    RemoteConfig& remote = runtime.Set(std::make_unique<RemoteConfig>(*http));
    AdMediation& ads = runtime.Set(std::make_unique<AdMediation>());
    runtime.AddStageHook(Stage::Input, -100, [&runtime, http, &uploader, &remote, &ads] {
        http->Pump();
        remote.Update();
        ads.Update(runtime.Clock().unscaledDeltaTime);
        uploader.Update(runtime.Clock().realTime);
    });
}

}  // namespace engine
