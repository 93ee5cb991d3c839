/*
 * Carries holder fields through a start: saved copies first, then the service's values once they
 * arrive. Control passes along a chain of callbacks, Init to InstallDefaults to Fetch to Apply;
 * each link looks the service up again and the callbacks hold the manager by a checked Ref, since
 * either may be gone by the time they run. The defaults map is shared by Bind, which adds entries,
 * and InstallDefaults, which sends them. isFetchedDatas closes the chain after the first Apply.
 */
#include "game/services/RemoteConfigManager.h"

#include "engine/core/Log.h"
#include "engine/services/RemoteConfig.h"
#include "game/data/SaveExtension.h"
#include "game/services/AdManager.h"
#include "game/services/AdSavedSettings.h"
#include "game/util/KeloLogger.h"

namespace API::RemoteConfig {
namespace {

using KeloExtension::SaveExtension;

// Writes through the bound pointer when value and field are of the same kind; on a mismatch, such
// as an int for a float field, the field stays as it is.
void Assign(const RemoteValueAttribute& attribute, const RemoteValue& value) {
    std::visit(
        [&](auto* field) {
            using T = std::remove_pointer_t<decltype(field)>;
            if (auto* v = std::get_if<T>(&value)) *field = *v;
        },
        attribute.field);
}

// The result also carries the field's kind, by which SavedCopy and GetValue pick the type to read.
RemoteValue Current(const RemoteValueAttribute& attribute) {
    return std::visit([](auto* field) { return RemoteValue{*field}; }, attribute.field);
}

}  // namespace

void RemoteConfigManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("showLog", showLog);
    v("autoInit", autoInit);
}

void RemoteConfigManager::Start() {
    if (autoInit) Init();
}

void RemoteConfigManager::Log(std::string_view text, bool error) const {
    if (!showLog && !error) return;
    KeloExtension::KeloLogger::Log(KeloExtension::KeloLogger::RemoteConfigs, text,
                                   error ? engine::LogLevel::Error : engine::LogLevel::Info);
}

// The kind picks the key's suffix: an int field under "speed" is read from "speed_remote_int". The
// fallback handed to the save is the current value, except for text, which falls back to an empty
// string.
RemoteValue RemoteConfigManager::SavedCopy(const std::string& key, const RemoteValue& current) {
    if (auto* b = std::get_if<bool>(&current)) return SaveExtension::GetBool(key + "_remote_bool", *b);
    if (auto* i = std::get_if<int32_t>(&current)) return SaveExtension::GetInt(key + "_remote_int", *i);
    if (auto* f = std::get_if<float>(&current)) return SaveExtension::GetFloat(key + "_remote_float", *f);
    return SaveExtension::GetString(key + "_remote_string", "");
}

void RemoteConfigManager::SaveTypedCopies(const std::string& key) {
    SaveExtension::SetString(key + "_remote_string", RemoteConfigHelper::GetString(key));
    if (auto f = RemoteConfigHelper::TryGet(key, 0.0f))
        SaveExtension::SetFloat(key + "_remote_float", std::get<float>(*f));
    if (auto i = RemoteConfigHelper::TryGet(key, int32_t{0}))
        SaveExtension::SetInt(key + "_remote_int", std::get<int32_t>(*i));
    if (auto b = RemoteConfigHelper::TryGet(key, false))
        SaveExtension::SetBool(key + "_remote_bool", std::get<bool>(*b));
}

std::optional<RemoteValue> RemoteConfigManager::GetValue(const RemoteValue& like,
                                                         std::string_view key) const {
    return RemoteConfigHelper::TryGet(key, like);
}

std::string RemoteConfigManager::AdSettingsKey() {
    if (auto* ads = API::Ads::AdManager::Ins()) return ads->Configs().RemoteConfigKey;
    return API::Ads::AdManagerConfig{}.RemoteConfigKey;
}

void RemoteConfigManager::Bind(IRemoteValueHolder& holder) {
    auto* component = dynamic_cast<engine::Component*>(&holder);
    // The raw pointer serves to call RemoteFields and is valid while the Ref beside it is set.
    bindingTargets.push_back({engine::Ref<engine::Component>(component), &holder});
    for (const RemoteValueAttribute& attribute : holder.RemoteFields()) {
        Assign(attribute, SavedCopy(attribute.Key, Current(attribute)));
        // The first holder to bind a key sets its default; a second holder of that key gets its
        // field filled but adds no entry.
        if (defaults.contains(attribute.Key)) continue;
        RemoteValue saved = SavedCopy(attribute.Key, Current(attribute));
        Log(engine::Str("Add default - saved value: ", attribute.Key, " -- ",
                        RemoteConfigHelper::ToText(saved)));
        defaults.emplace(attribute.Key, std::move(saved));
    }
    // Runs at each bind so that defaults added after the first pass still reach the service.
    Init();
}

void RemoteConfigManager::Init() {
    engine::RemoteConfig* service = RemoteConfigHelper::Service();
    if (!service) {
        Log("The remote configuration service did not initialise: no service in this runtime", true);
        return;
    }
    engine::Ref<RemoteConfigManager> self(this);
    service->CheckDependencies([self](engine::DependencyStatus status) {
        if (!self) return;
        if (status != engine::DependencyStatus::Available) {
            self->Log(engine::Str("The remote configuration service did not initialise: status ",
                                  static_cast<int>(status)),
                      true);
            return;
        }
        self->InstallDefaults();
    });
}

void RemoteConfigManager::InstallDefaults() {
    engine::RemoteConfig* service = RemoteConfigHelper::Service();
    if (!service) return;
    const std::string adKey = AdSettingsKey();
    // The ad-settings entry doubles as the mark that this step has run: the first pass adds it,
    // later passes find it and skip the fetch.
    const bool again = defaults.contains(adKey);
    if (!again) defaults.emplace(adKey, SaveExtension::GetString(AdSavedSettings::SETTINGS));
    std::map<std::string, std::string> texts;
    for (auto& [key, value] : defaults) {
        std::string text = RemoteConfigHelper::ToText(value);
        if (!again) Log(engine::Str("Init default: ", key, " -- ", text));
        texts.emplace(key, std::move(text));
    }
    if (again) {
        // A late bind: its defaults count from now on, but the one fetch is already under way.
        service->SetDefaults(std::move(texts));
        return;
    }
    engine::Ref<RemoteConfigManager> self(this);
    // Fetching waits for this callback, so the defaults are in place before values are applied.
    service->SetDefaults(std::move(texts), [self] {
        if (self) self->Fetch();
    });
}

void RemoteConfigManager::Fetch() {
    engine::RemoteConfig* service = RemoteConfigHelper::Service();
    if (!service) return;
    engine::Ref<RemoteConfigManager> self(this);
    service->Fetch(0, [self](bool) {
        engine::RemoteConfig* s = RemoteConfigHelper::Service();
        if (!self || !s) return;
        if (s->LastFetchStatus() == engine::FetchStatus::Success) {
            s->Activate([self](bool) {
                if (self) self->Apply();
            });
        } else {
            // Without a fresh fetch the values already in force are applied, so OnFetchComplete is
            // raised offline too.
            self->Apply();
        }
    });
}

void RemoteConfigManager::Apply() {
    engine::RemoteConfig* service = RemoteConfigHelper::Service();
    if (!service || isFetchedDatas) return;
    Log("===========>Remote config fetch complete<===========");
    for (auto& [key, value] : service->All()) {
        Log(engine::Str(key, ": ", value.AsString()));
        // A holder bound after this point fills its fields from these copies.
        SaveTypedCopies(key);
    }
    Log("<===============================================>");
    // Must come before the loop, which follows the raw holder pointers.
    std::erase_if(bindingTargets, [](const Target& t) { return !t.owner; });
    for (const Target& target : bindingTargets) {
        for (const RemoteValueAttribute& attribute : target.holder->RemoteFields()) {
            // A value that does not convert to the field's kind leaves the field as it is.
            if (auto value = GetValue(Current(attribute), attribute.Key)) Assign(attribute, *value);
        }
    }
    // Set before the event so that a listener asking IsFetchedDatas gets true.
    isFetchedDatas = true;
    OnFetchComplete.Raise();
}

}  // namespace API::RemoteConfig
