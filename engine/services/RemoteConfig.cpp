/*
 * Fetches a JSON object of settings over HTTP or from a local file, holds it aside, and serves it
 * once activated. Both sources end in FinishFetch, which stores a good result in fetched_ and
 * answers the callers in waiting_. Activate moves fetched_ into active_, and GetValue looks there
 * before defaults_. Other continuations go through queue_ and run in Update, so a file fetch does
 * not finish until Update is called.
 */
#include "engine/services/RemoteConfig.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Settings.h"
#include "engine/platform/Http.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr double DefaultTimeoutSeconds = 10;
constexpr size_t MaxReplyBytes = 1 << 20;

// Values of a reply, or nothing with `why` set when it is not a JSON object.
std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text, std::string& why) {
    nlohmann::json doc;
    if (!ParseJson(text, doc, why, {MaxReplyBytes, 32})) {
        why = "the reply is not usable JSON (" + why + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "the reply is not a JSON object";
        return std::nullopt;
    }
    // Kept values all become text: {"a":1,"b":true,"c":null,"d":[1,2]} gives a = "1", b = "true",
    // d = "[1,2]" and no c. An out-of-range number drops only its own entry, not the reply.
    std::map<std::string, std::string> values;
    for (auto& [key, value] : doc.items()) {
        if (value.is_null()) continue;
        if (value.is_number() && IsOutOfRange(value.get<double>())) {
            Log::Warning(Str("remote config: '", key.substr(0, 80), "' is a number out of range; ignored"));
            continue;
        }
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else {
            values[key] = value.dump();  // numbers in their shortest form; objects, arrays as JSON
        }
    }
    return values;
}

std::string ForLog(const std::string& url) {
    return Http::ForLog(url);
}

}  // namespace

RemoteConfig::RemoteConfig(Http& http) : http_(http) {}

void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    queue_.Post([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) {
    defaults_.clear();
    // Moved entry by entry because defaults_ has another comparator type, std::less<>, which lets
    // GetValue search by string_view.
    for (auto& [k, v] : defaults) defaults_.emplace(k, std::move(v));
    if (done) queue_.Post(std::move(done));
}

void RemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(bool)> done) {
    // With an expiry of 60 s and a success 20 s ago, `done` gets true at the next pump, no request
    // is made and lastStatus_ is left as it was. A running fetch skips this shortcut, so the
    // caller waits for the new result.
    if (!fetching_ && cacheExpirySeconds > 0 && lastSuccess_ &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - *lastSuccess_).count() <
            cacheExpirySeconds) {
        queue_.Post([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    waiting_.push_back(std::move(done));
    if (fetching_) return;
    fetching_ = true;
    lastStatus_ = FetchStatus::Pending;

    std::string url = Settings::Get("remote_config.url", "");
    if (url.empty()) {
        FetchFromFile();
        return;
    }
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = Settings::GetNumber("remote_config.timeout_seconds", DefaultTimeoutSeconds);
    request.maxResponseBytes = MaxReplyBytes;
    request.headers.push_back({"Accept", "application/json"});
    // Both outcomes have to reach FinishFetch; otherwise fetching_ would stay true and later Fetch
    // calls would only wait.
    http_.Send(std::move(request), [this, url](const HttpResponse& response) {
        if (!response.Ok()) {
            FinishFetch(std::nullopt, ForLog(url), response.error);
            return;
        }
        std::string why;
        auto values = ParseValues(response.body, why);
        FinishFetch(std::move(values), ForLog(url), why);
    });
}

void RemoteConfig::FetchFromFile() {
    std::vector<std::string> candidates;
    if (auto dataDir = Settings::Get("data_dir"); dataDir && !dataDir->empty()) {
        candidates.push_back((fs::path(*dataDir) / "remote_config.json").string());
    }
    candidates.push_back((fs::path(Resources::DefaultRoot()) / "Configs" / "RemoteConfig.json").string());
    for (const std::string& path : candidates) {
        // Only a missing file leads to the next candidate. One that exists but cannot be read or
        // parsed ends the search as a failed fetch, so a broken file in the data folder is
        // reported, not hidden by the one under the asset root.
        if (SafeFile::KindOf(path) == SafeFile::Kind::Missing) continue;
        std::string text, why;
        std::optional<std::map<std::string, std::string>> values;
        if (SafeFile::Read(path, MaxReplyBytes, text, why)) {
            values = ParseValues(text, why);
        } else {
            why = "the file " + why;
        }
        // Delivered like a network reply: on a later frame, never inside Fetch.
        queue_.Post([this, values = std::move(values), path, why] { FinishFetch(values, path, why); });
        return;
    }
    queue_.Post([this] {
        FinishFetch(std::nullopt, "local file", "no remote_config.json and no address configured");
    });
}

void RemoteConfig::FinishFetch(std::optional<std::map<std::string, std::string>> values,
                               const std::string& from, const std::string& why) {
    // Cleared before the callbacks run, so one of them can start a new fetch.
    fetching_ = false;
    bool ok = values.has_value();
    if (ok) {
        fetched_ = std::move(values);
        lastStatus_ = FetchStatus::Success;
        lastSuccess_ = std::chrono::steady_clock::now();
        Log::Info(Str("remote config: fetched ", fetched_->size(), " values from ", from));
    } else {
        lastStatus_ = FetchStatus::Failure;
        Log::Warning(Str("remote config: fetch from ", from, " failed: ", why));
    }
    // The list is taken out first: a callback that calls Fetch adds to the emptied waiting_, not
    // to the vector being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) {
        if (done) done(ok);
    }
}

bool RemoteConfig::Activate(std::function<void(bool)> done) {
    bool activated = fetched_.has_value();
    if (activated) {
        // Active values are replaced whole, not merged: a key missing from the new fetch falls
        // back to its default. A second call without a new fetch finds fetched_ empty, returns
        // false and keeps the active values.
        active_.clear();
        for (auto& [k, v] : *fetched_) active_.emplace(k, std::move(v));
        fetched_.reset();
    }
    if (done) queue_.Post([done = std::move(done), activated] { done(activated); });
    return activated;
}

RemoteConfigValue RemoteConfig::GetValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : active_) keys.push_back(k);
    for (auto& [k, v] : defaults_) {
        // With b active and defaults a and b, the list is b, a before sorting; this check keeps b
        // from appearing twice.
        if (!active_.contains(k)) keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::map<std::string, RemoteConfigValue> RemoteConfig::All() const {
    std::map<std::string, RemoteConfigValue> all;
    for (const std::string& key : Keys()) all.emplace(key, GetValue(key));
    return all;
}

void RemoteConfig::Update() {
    queue_.Run();
}

}  // namespace engine
