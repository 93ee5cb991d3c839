#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/RemoteConfigHelper.h"
#include "game/services/RemoteValueAttribute.h"
#include "game/util/Singleton.h"

namespace API::RemoteConfig {

// Binds the remote value holders to the remote-configuration service.
//
// Bind(holder) fills the holder's keyed fields from the typed copies saved after the last start
// (k + "_remote_bool" / "_remote_int" / "_remote_float" / "_remote_string"), records them as the
// service's defaults and calls Init(). Init() (also when the scene starts, with autoInit) checks
// the service, hands over the defaults together with the ad-settings entry, fetches with no cache
// and activates a successful fetch; then, fetched or not, applies: saves the typed copies of
// every value, writes the holders' fields and raises OnFetchComplete once. Only the first Init
// to reach the defaults step fetches; later ones (late binds) hand over the defaults and stop.
// Every step continues on the main thread at a later service pump.
class RemoteConfigManager : public KeloExtension::Singleton<RemoteConfigManager> {
public:
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    // `holder` must be a component (it is dropped from the list once destroyed).
    void Bind(IRemoteValueHolder& holder);
    void Init();
    // The service's current value of `key` as the kind of `like`; none when it does not convert.
    std::optional<RemoteValue> GetValue(const RemoteValue& like, std::string_view key) const;

    bool IsFetchedDatas() const { return isFetchedDatas; }
    // Raised once, after the values in force have been written to every bound holder.
    static inline engine::Event<> OnFetchComplete;

    bool showLog = true;
    bool autoInit = true;
    std::map<std::string, RemoteValue> defaults;  // handed to the service

    // The saved typed copy of `key` of the kind of `current`, or `current` (a string reads "").
    static RemoteValue SavedCopy(const std::string& key, const RemoteValue& current);
    // Saves the copies of one value that convert (text always).
    static void SaveTypedCopies(const std::string& key);

private:
    struct Target {
        engine::Ref<engine::Component> owner;
        IRemoteValueHolder* holder = nullptr;
    };

    void Log(std::string_view text, bool error = false) const;
    void InstallDefaults();
    void Fetch();
    void Apply();
    static std::string AdSettingsKey();

    std::vector<Target> bindingTargets;
    bool isFetchedDatas = false;
};

}  // namespace API::RemoteConfig
