#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/CallbackQueue.h"
#include "engine/services/RemoteConfigValue.h"

namespace engine {

class Http;

enum class DependencyStatus { Available = 0, Unavailable = 1 };

// The outcome of the last Fetch; Success is 0 like the status codes the game compares with.
enum class FetchStatus { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };

// Remote configuration client (a per-runtime service of the services module).
//
// Values are text under string keys. Three layers, read in this order: the active values (the
// last fetch that was activated), the defaults, then an empty Static value.
//
// Fetch reads a JSON object (key → string, number, bool; objects and arrays are kept as their
// JSON text; null entries are skipped) from the HTTPS address in the setting
// "remote_config.url" or, when that is unset or empty, from "remote_config.json" in the data
// folder (setting "data_dir"), else from Configs/RemoteConfig.json under the asset root. Its
// timeout is the setting "remote_config.timeout_seconds" (default 10). A fetch that fails (no
// network, timeout, an error status, a reply that is not a JSON object, no file) reports false
// and changes nothing; the fetched values wait for Activate.
//
// Every continuation runs on the main thread at the next service pump, never inside the call.
class RemoteConfig {
public:
    // `http` is used for fetches from an address; it must outlive this client.
    explicit RemoteConfig(Http& http);

    // The stand-in has no dependencies to fix: always Available.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    // Replaces the defaults (effective at once); `done` runs at the next pump.
    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done = {});
    // Fetches unless the last successful fetch is younger than `cacheExpirySeconds` (0 = always
    // fetch). `done(ok)` runs on the main thread when it is over. A fetch asked while one is
    // running joins it.
    void Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done);
    FetchStatus LastFetchStatus() const { return lastStatus_; }
    // Makes the fetched values active (effective at once). Returns, and passes to `done` at the
    // next pump, whether a fetch was activated that was not active yet.
    bool Activate(std::function<void(bool activated)> done = {});

    RemoteConfigValue GetValue(std::string_view key) const;
    // Every key of the defaults and the active values, sorted.
    std::vector<std::string> Keys() const;
    std::map<std::string, RemoteConfigValue> All() const;

    // Runs waiting continuations; called once per frame by the services module.
    void Update();

private:
    void FetchFromFile();
    void FinishFetch(std::optional<std::map<std::string, std::string>> values, const std::string& from,
                     const std::string& why);

    Http& http_;
    CallbackQueue queue_;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // fetched, not yet activated
    FetchStatus lastStatus_ = FetchStatus::NoFetchYet;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
    std::vector<std::function<void(bool)>> waiting_;
    bool fetching_ = false;
};

}  // namespace engine
