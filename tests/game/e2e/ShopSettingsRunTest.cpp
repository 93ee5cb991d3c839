// The shop, the settings and the fall offer played by the real program: buying a skin with coins
// and playing on in it, settings that survive a restart, and the jetpack offered to a falling
// player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "game/e2e/ScriptedRun.h"

namespace {

std::string Param(const nlohmann::json& event, const std::string& name) {
    for (const auto& p : event.value("params", nlohmann::json::array()))
        if (p.value("name", "") == name) return p.value("value", nlohmann::json()).dump();
    return "<none>";
}

int IndexOf(const std::vector<nlohmann::json>& events, const std::string& name, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].value("name", "") == name) return static_cast<int>(i);
    return -1;
}

TEST(ShopRun, SkinsButtonOpensTheShopWhereASkinIsBoughtWithCoinsAndWornInPlay) {
    e2e::ScriptedRun run;
    {  // a saved game with 600 coins
        auto store = engine::PrefsStore::Open(run.DataDir() + "/prefs.db");
        ASSERT_NE(store, nullptr);
        store->SetInt("coin", 600);
        ASSERT_TRUE(store->Flush());
    }
    ASSERT_EQ(run.Run("tests/scripts/shop-buy-skin.json", 40), 0);

    nlohmann::json prefs = run.Prefs();
    EXPECT_EQ(prefs.value("FEATURE_OWNED_skin_ninja", nlohmann::json()), 1);
    EXPECT_EQ(prefs.value("using_item_Skins", nlohmann::json()), "skin_ninja");
    // 600 − 500 for the skin, + 100 for the first room's checkpoint, + one for each coin picked up.
    int taken = 0;
    for (auto& [key, value] : prefs.items()) taken += key.rfind("coin_taken_", 0) == 0;
    EXPECT_EQ(prefs.value("coin", nlohmann::json()), 200 + taken);

    std::vector<nlohmann::json> events = run.Events();
    int shop = IndexOf(events, "show_select_skin");
    ASSERT_GE(shop, 0);
    int own = IndexOf(events, "own", shop);
    ASSERT_GT(own, shop);
    EXPECT_EQ(Param(events[own], "id"), "\"skin_ninja\"");
    // The shop closed and play went on in the new skin: the first room's checkpoint is reached.
    int reached = IndexOf(events, "reach_room", own);
    ASSERT_GT(reached, own);
    EXPECT_EQ(Param(events[reached], "room_id"), "\"room_0_1\"");
}

TEST(SettingsRun, PauseButtonOpensSettingsWhoseMusicVolumeAndFieldOfViewSurviveARestart) {
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run("tests/scripts/settings-change.json", 18.5), 0);
    nlohmann::json changed = run.Prefs();
    ASSERT_TRUE(changed.contains("audio_volumn_BgMusic"));
    ASSERT_TRUE(changed.contains("fov_seting"));
    const float music = changed["audio_volumn_BgMusic"].get<float>();
    const float fov = changed["fov_seting"].get<float>();
    // The taps landed where they were aimed: well off the defaults (1 and 0.5).
    EXPECT_NEAR(music, 0.23f, 0.05f);
    EXPECT_NEAR(fov, 0.9f, 0.05f);

    // The program again on the same data: it opens the settings and resumes; nothing is reset.
    ASSERT_EQ(run.Run("tests/scripts/settings-check.json", 17.5), 0);
    nlohmann::json kept = run.Prefs();
    EXPECT_FLOAT_EQ(kept.value("audio_volumn_BgMusic", 0.0f), music);
    EXPECT_FLOAT_EQ(kept.value("fov_seting", 0.0f), fov);
}

}  // namespace

namespace {

TEST(FallHelpRun, FallingOffTheCourseOffersTheJetpackThatFliesThePlayerBack) {
    e2e::ScriptedRun run;
    {  // a saved game at room 5, past the teaching rooms and their safety nets
        auto store = engine::PrefsStore::Open(run.DataDir() + "/prefs.db");
        ASSERT_NE(store, nullptr);
        for (int room = 1; room <= 5; ++room)
            store->SetInt("FEATURE_UNLOCKED_room_0_" + std::to_string(room), 1);
        ASSERT_TRUE(store->Flush());
    }
    ASSERT_EQ(run.Run("tests/scripts/fall-jetpack.json", 28), 0);
    std::vector<nlohmann::json> events = run.Events();
    int offer = IndexOf(events, "show_rewarded_ads");
    ASSERT_GE(offer, 0);
    EXPECT_EQ(Param(events[offer], "placement"), "\"vehicle_jetpack\"");
    int ride = IndexOf(events, "use_vehicle", offer);
    ASSERT_GT(ride, offer);
    EXPECT_EQ(Param(events[ride], "id"), "\"vehicle_jetpack\"");
    EXPECT_EQ(Param(events[ride], "placement"), "\"popup\"");
    // Flying up with the jetpack, the player never lands on the dead ground below.
    EXPECT_EQ(IndexOf(events, "player_die"), -1);
}

}  // namespace
