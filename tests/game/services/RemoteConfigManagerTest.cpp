/*
 * Follows remote configuration values from their sources into the objects that hold them: the
 * built-in defaults, the copies saved by an earlier start, and a reply from a loopback server.
 * Each test prepares preferences and the server address before StartRuntime, creates the managers,
 * and waits with Applied until the values are in force. It then compares the holders' fields, the
 * ad settings and the typed copies written back to preferences. The counters for completed fetches
 * and server requests show that one start leads to one fetch.
 */
#include "engine/services/RemoteConfig.h"
#include "game/data/SaveExtension.h"
#include "game/services/AdManager.h"
#include "game/services/AdSavedSettings.h"
#include "game/services/ApiRemoteData.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ServicesTestSupport.h"

namespace services_test {
namespace {

using API::Ads::AdManager;
using API::RemoteConfig::RemoteConfigManager;
using KeloExtension::SaveExtension;

class RemoteConfigManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Subscribed before a test creates its managers, so no completion goes uncounted. The
        // event is static and the handler captures this fixture, which is why the subscription is
        // held as a member.
        fetchComplete = RemoteConfigManager::OnFetchComplete.Subscribe([this] { ++fetchCompletes; });
    }
    // The managers of the first scene, in the order the scene lists them.
    void CreateManagers() {
        ads = Add<AdManager>();
        manager = Add<RemoteConfigManager>();
        app = Add<AppRemoteDatasQv>();
        api = Add<ApiRemoteData>();
    }
    // Returns false if the values have still not applied after RunUntil's frame limit, so callers
    // assert on it.
    bool Applied() {
        return RunUntil([this] { return manager->IsFetchedDatas(); });
    }

    engine::Subscription fetchComplete;
    int fetchCompletes = 0;
    AdManager* ads = nullptr;
    RemoteConfigManager* manager = nullptr;
    AppRemoteDatasQv* app = nullptr;
    ApiRemoteData* api = nullptr;
};

TEST_F(RemoteConfigManagerTest, FirstStartWithoutNetworkAppliesTheBuiltInDefaultsOnce) {
    StartRuntime();
    CreateManagers();
    ASSERT_TRUE(Applied());
    // More frames after the apply give a second completion the chance to show up in the count.
    Frames(30);

    EXPECT_EQ(fetchCompletes, 1);
    EXPECT_EQ(app->ThemeID, 0);
    EXPECT_FLOAT_EQ(app->TimeDelayShowFlyVehicle, 30);
    EXPECT_TRUE(app->HomeScreen);
    EXPECT_EQ(app->LevelShowInter, 2);
    EXPECT_FALSE(api->UseRate);
    EXPECT_TRUE(ads->SettingComplete());
    EXPECT_EQ(ads->RemoteSettings.TimeBetweenShowFull, 20);
    EXPECT_EQ(ads->RemoteSettings.MaxClickBanner, 3);
    // The values in force are saved for the next start.
    EXPECT_EQ(SaveExtension::GetInt("theme_id_remote_int", -1), 0);
    // The same value is kept once per kind it converts to, under the key plus "_remote_" and the
    // kind. The int check above uses -1 as its fallback so that a stored 0 differs from a missing
    // key.
    EXPECT_EQ(SaveExtension::GetString("theme_id_remote_string"), "0");
    EXPECT_TRUE(engine::Prefs::HasKey("Home_Screen_remote_bool"));
}

TEST_F(RemoteConfigManagerTest, OfflineStartUsesTheLastStartsSavedValuesFromBindOn) {
    // These entries stand for what an earlier start left behind. Plain values use the typed keys,
    // whereas the ad settings are one JSON text under "Settings".
    SaveExtension::SetInt("theme_id_remote_int", 4);
    SaveExtension::SetBool("Home_Screen_remote_bool", false);
    SaveExtension::SetFloat("time_delay_show_fly_vehicle_remote_float", 12.5f);
    SaveExtension::SetString("notifycation_settings_remote_string", "weekly");
    SaveExtension::SetString("Settings", R"({"MaxClickFull": 5, "TimeBetweenShowFull": 40})");
    StartRuntime();
    CreateManagers();

    // Before any fetch answer the holders already show the saved values.
    EXPECT_EQ(app->ThemeID, 4);
    EXPECT_FALSE(app->HomeScreen);
    EXPECT_FLOAT_EQ(app->TimeDelayShowFlyVehicle, 12.5f);
    EXPECT_EQ(api->NotifySettings, "weekly");
    EXPECT_EQ(ads->RemoteSettings.MaxClickFull, 5);

    // The fetch fails here, and applying its outcome must not put the built-in defaults back over
    // the saved values.
    ASSERT_TRUE(Applied());
    EXPECT_EQ(fetchCompletes, 1);
    EXPECT_EQ(app->ThemeID, 4);
    EXPECT_FALSE(app->HomeScreen);
    EXPECT_EQ(ads->RemoteSettings.MaxClickFull, 5);
    EXPECT_EQ(ads->RemoteSettings.TimeBetweenShowFull, 40);
}

TEST_F(RemoteConfigManagerTest, FetchedValuesReachHoldersTypedCopiesAndAdSettings) {
    ReplyServer server;
    // The reply mixes native JSON values with text that has to be converted: "1" becomes the int 1
    // and "true" a bool. The ad settings are JSON inside a JSON string, so they are parsed a
    // second time, and the escaped line break becomes a real one inside that inner text.
    server.Reply(200, R"({"theme_id": 3, "Home_Screen": false, "level_show_inter": "1", "use_rate": "true",
                          "test_android": "{\"MaxClickFull\": 7,\r\n \"IsShowBanner\": false}"})");
    engine::Settings::Set("remote_config.url", server.Url("/config"));
    StartRuntime();
    CreateManagers();
    ASSERT_TRUE(Applied());
    Frames(5);

    EXPECT_EQ(fetchCompletes, 1);
    EXPECT_EQ(server.Requests(), 1) << "the binds and the start lead to one fetch";
    EXPECT_EQ(app->ThemeID, 3);
    EXPECT_FALSE(app->HomeScreen);
    EXPECT_EQ(app->LevelShowInter, 1);
    EXPECT_TRUE(api->UseRate);
    EXPECT_EQ(SaveExtension::GetBool("Home_Screen_remote_bool", true), false);
    EXPECT_EQ(SaveExtension::GetInt("level_show_inter_remote_int"), 1);

    EXPECT_EQ(ads->RemoteSettings.MaxClickFull, 7);
    EXPECT_FALSE(ads->RemoteSettings.IsShowBanner);
    EXPECT_EQ(ads->RemoteSettings.MaxClickVideo, 3) << "keys the value leaves out keep their defaults";
    API::Ads::AdsRemoteSetting saved;
    // The fetched ad settings must also be stored, so that the next offline start can use them.
    ASSERT_TRUE(AdSavedSettings::TryGetSettings(saved));
    EXPECT_EQ(saved.MaxClickFull, 7);
}

TEST_F(RemoteConfigManagerTest, RemoteAdSettingsThatDoNotParseKeepTheSavedOnes) {
    const std::string savedText = R"({"MaxClickFull": 5})";
    SaveExtension::SetString("Settings", savedText);
    ReplyServer server;
    // The outer reply is valid, but the inner text stops after "MaxClickVideo":, so it cannot be
    // parsed. The 9 in front of the break must not leak through: MaxClickFull stays at the saved
    // 5.
    server.Reply(200, R"({"test_android": "{\"MaxClickFull\": 9, \"MaxClickVideo\": "})");
    engine::Settings::Set("remote_config.url", server.Url("/config"));
    StartRuntime();
    CreateManagers();
    ASSERT_TRUE(Applied());

    // Settings count as complete even though the remote text was unusable.
    EXPECT_TRUE(ads->SettingComplete());
    EXPECT_EQ(ads->RemoteSettings.MaxClickFull, 5);
    EXPECT_EQ(SaveExtension::GetString("Settings"), savedText);
}

TEST_F(RemoteConfigManagerTest, ALateBindReadsTheTypedCopiesAndDoesNotFetchAgain) {
    ReplyServer server;
    server.Reply(200, R"({"theme_id": 3})");
    engine::Settings::Set("remote_config.url", server.Url("/config"));
    StartRuntime();
    CreateManagers();
    ASSERT_TRUE(Applied());

    // From here a second fetch would deliver 9, so a holder that still shows 3 proves its value
    // came from the saved copies.
    server.Reply(200, R"({"theme_id": 9})");
    AppRemoteDatasQv* late = Add<AppRemoteDatasQv>();
    EXPECT_EQ(late->ThemeID, 3);
    // The condition is never true, so this simply runs 60 frames. Unlike Frames, RunUntil also
    // sleeps between them, which gives an unwanted request real time to reach the server.
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(fetchCompletes, 1);
    EXPECT_EQ(late->ThemeID, 3);
}

TEST_F(RemoteConfigManagerTest, TypedCopiesAreSavedOnlyForTheKindsAValueConvertsTo) {
    StartRuntime();
    struct Case {
        const char* text;
        bool asFloat, asInt, asBool;
    };
    // Of the numbers listed, just "1" also counts as a bool, and "2.5" gets no int copy.
    // 99999999999 is above 2147483647, the largest 32-bit int, so it is saved as float but not as
    // int.
    const Case cases[] = {
        {"3", true, true, false},     {"1", true, true, true},
        {"-7", true, true, false},    {"2.5", true, false, false},
        {"true", false, false, true}, {"abc", false, false, false},
        {"", false, false, false},    {"99999999999", true, false, false},
    };
    // No managers are created: the service's defaults supply the value, and the static
    // SaveTypedCopies is called directly.
    auto* service = runtime->Get<engine::RemoteConfig>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share the key "k", so a copy left by the previous case would make HasKey true
        // for the wrong reason.
        engine::Prefs::DeleteAll();
        service->SetDefaults({{"k", c.text}});
        RemoteConfigManager::SaveTypedCopies("k");
        EXPECT_EQ(SaveExtension::GetString("k_remote_string", "<none>"), c.text);
        EXPECT_EQ(engine::Prefs::HasKey("k_remote_float"), c.asFloat);
        EXPECT_EQ(engine::Prefs::HasKey("k_remote_int"), c.asInt);
        EXPECT_EQ(engine::Prefs::HasKey("k_remote_bool"), c.asBool);
    }
    // The table checks mainly which copies exist; this last round checks the numbers stored in
    // them.
    service->SetDefaults({{"k", "1"}});
    RemoteConfigManager::SaveTypedCopies("k");
    EXPECT_EQ(SaveExtension::GetInt("k_remote_int"), 1);
    EXPECT_TRUE(SaveExtension::GetBool("k_remote_bool"));
    EXPECT_FLOAT_EQ(SaveExtension::GetFloat("k_remote_float"), 1.0f);
}

}  // namespace
}  // namespace services_test
