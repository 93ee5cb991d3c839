/*
 * Drives the game flow from boot to play over world scenes written for the tests: start-up, home
 * and save screens, world loads, checkpoints, room skips and restart. The fixtures build on one
 * another: GameFlowTest writes the scenes and can assemble the persistent managers, CheckPointTest
 * also loads World0 so that the room chain reaches the gameplay manager, and TwoWorldsTest puts a
 * second world in place before that. Tests act through saved values, static hooks, events and
 * button presses, then step frames, because loads and screen animations take time. A shared trace
 * records activation and load events, so their order can be compared.
 */
#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/HomeGUI.h"
#include "game/app/LoadSaveGameGUI.h"
#include "game/app/LoadWorldGUIQv.h"
#include "game/app/LoadingGUI.h"
#include "game/app/StartGUIQv.h"
#include "game/services/ApiRemoteData.h"
#include "game/services/AttributionLogger.h"
#include "game/services/HouseAdsQv.h"
#include "game/services/NoInternetGUI.h"
#include "game/app/ThemeGroupQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/ShopDataZ.h"
#include "game/data/WorldDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/services/AdManager.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIController.h"
#include "game/ui/anim/GUIAnim.h"
#include "game/ui/widgets/ButtonScale.h"
#include "game/util/DontDestroyTag.h"
#include "game/util/KeloEManager.h"

namespace {

using API::Ads::AdManager;

// Writes the player's activation changes into a trace, once per frame.
class ActivationTrace : public engine::Behaviour {
public:
    // Compares with the value last seen, so a change that is undone within the same frame leaves
    // no entry. Running in LateUpdate also puts an entry behind whatever the frame's earlier
    // callbacks pushed into the same trace, which the expected orders below depend on.
    void LateUpdate() override {
        PlayerQv* p = GetComponent<PlayerQv>();
        if (!p || p->IsActivated == last) return;
        last = p->IsActivated;
        if (trace) trace->push_back(last ? "activate" : "deactivate");
    }
    // Not owned. It points at the fixture's vector, which outlives the runtime; null turns
    // recording off.
    std::vector<std::string>* trace = nullptr;
    // Starts true to match the activated player that BuildBoot creates, so the first entry is a
    // real deactivation and not the initial state.
    bool last = true;
};
using KeloExtension::SaveExtension;
using KeloExtension::GUI::GUIController;

// The boot scene's persistent managers, built in code, over world scenes written for the test.
class GameFlowTest : public app_test::AppTest {
protected:
    // These writes follow the base set-up, which has already copied the shipped assets, so they
    // replace any shipped scene of the same name. World0 gets ten rooms, with start points from z
    // = 0 to z = 90.
    void SetUp() override {
        AppTest::SetUp();
        WriteAsset("Scenes/World0", app_test::WorldScene("Datas/Worlds/World0", 10));
        WriteAsset("Scenes/HomeScene", R"({"type": "Scene", "objects": [{"name": "Home"}]})");
    }

    // The persistent root with the managers; `withApp` adds the application manager (which
    // starts the whole start-up on its own).
    void BuildBoot(bool withApp, bool homeScreen = false) {
        // Everything below hangs under this root, whose DontDestroyTag keeps the managers and the
        // player alive when a world scene replaces the active one.
        engine::GameObject& root = engine::GameObject::Create("[Persistent]");
        root.AddComponent<DontDestroyTag>();
        engine::Transform* r = &root.GetTransform();
        // Add runs the callback before Awake, so the home screen choice is already in place when
        // the component wakes.
        Add<AppRemoteDatasQv>("Remote", r, [homeScreen](AppRemoteDatasQv& a) { a.HomeScreen = homeScreen; });
        Add<AdManager>("Ads", r, [](AdManager& a) { a.IsCheating = true; });
        AdManager::Ins()->ShowAppOpen("first_open");  // the app-open step is over at once
        Add<DataManagerQv>("Data", r);
        Add<WorldLoaderQv>("WorldLoader", r);
        gameplay = Add<GameplayManagerQv>("Gameplay", r, [this](GameplayManagerQv& g) {
            // The player is made inside the callback so that the manager wakes with its reference
            // set. As a child of the manager it also stays on the persistent root through scene
            // switches.
            engine::GameObject& p = engine::GameObject::Create("Player", &g.GetGameObject().GetTransform());
            g.player = engine::Ref<PlayerQv>(p.AddComponent<PlayerQv>());
            g.player->IsActivated = true;
            p.AddComponent<ActivationTrace>()->trace = &trace;
        });
        if (withApp) {
            // Installed before the application manager exists, so even its first opening is
            // caught. The hook records whether the loader had finished at that moment and returns
            // null because no screen is built.
            AppManagerQv::OpenPlayScreen = [this]() -> KeloExtension::GUI::BaseGUI* {
                trace.push_back(WorldLoaderQv::Ins()->IsInitialized() ? "play after load"
                                                                      : "play before load");
                return nullptr;
            };
            Add<AppManagerQv>("App", r);
        }
    }
    glm::vec3 PlayerPosition() const { return gameplay->PlayerObject()->GetTransform().Position(); }
    static std::string ActiveScene() { return engine::SceneManager::ActiveScene().name; }
    // Looks in the map of instantiated screens instead of calling GetGUI, which builds a screen on
    // request and would make the answer true by asking.
    static bool Created(const std::string& screen) {
        return GUIController::Ins()->instantiatedGUIs.count(screen) > 0;
    }
    // Raises the click event directly, without pointer input. A null button or one of another type
    // fails the cast. The ASSERT leaves only this helper, so the calling test carries on after
    // such a failure.
    static void Press(engine::Selectable* button) {
        auto* scale = dynamic_cast<KeloExtension::GUI::ButtonScale*>(button);
        ASSERT_NE(scale, nullptr);
        scale->OnClick().Raise();
    }
    // Writes just the saved unlock flag of a room; no event is raised and the checkpoint count
    // stays as it was.
    static void Reach(const std::string& roomID) {
        SaveExtension::SetBool("FEATURE_UNLOCKED_" + roomID, true);
    }

    // Not owned. BuildBoot sets it, and after StartRuntime it dangles until BuildBoot runs again.
    GameplayManagerQv* gameplay = nullptr;
    // One list for activation, play screen and loader events, so that their relative order can be
    // checked.
    std::vector<std::string> trace;
};

// Runs the whole start-up once per shuffle seed, so a dependency between managers cannot stay
// hidden behind one lucky order of Start calls.
TEST_F(GameFlowTest, StartUpResumesAtTheLastReachedRoomWhateverTheStartOrder) {
    for (uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        // Each pass needs a clean slate: a new runtime drops the previous managers and hooks, and
        // the two lines after it drop the saved rooms and the trace.
        StartRuntime();
        engine::Prefs::DeleteAll();
        trace.clear();
        Reach("room_0_0");
        Reach("room_0_3");  // a returning player; room 3 was the last reached
        // Has to come before BuildBoot, so that the managers' first Start calls are already
        // shuffled.
        runtime->SetShuffleStartOrder(true, seed);
        BuildBoot(true);
        ASSERT_TRUE(RunUntil([] { return AppManagerQv::Ins()->IsInitialized(); }, 20));
        Seconds(0.5);  // the loading screen's hide animation
        EXPECT_EQ(ActiveScene(), "World0");
        ASSERT_NE(gameplay->PlayerObject(), nullptr);  // it survived the switch under the manager
        EXPECT_EQ(gameplay->PlayerObject()->GetTransform().Parent(),
                  &gameplay->GetGameObject().GetTransform());
        // Checkpoints lie 10 m apart, so room 3 starts at (0, 1, 10 * 3) = (0, 1, 30).
        EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 30)), 0, 1e-4);
        EXPECT_FALSE(Created("HomeGUI"));
        EXPECT_FALSE(Created("LoadWorldGUIQv"));  // the start-up loading screen covered the load
        EXPECT_FALSE(GUIController::Ins()->GetGUI<API::LoadingGUI>()->GetGameObject().ActiveSelf());
        // The activation trace is written at the end of the frame in which the play screen opened.
        EXPECT_EQ(trace, (std::vector<std::string>{"deactivate", "play after load", "activate"}))
            << testing::PrintToString(trace);
    }
}

TEST_F(GameFlowTest, HomeScreenHoldsTheLoadUntilTheSaveScreenClosesWithPlayTimeFrozen) {
    SaveExtension::SetInt(GameplayManagerQv::PLAY_TIME, 3725);
    BuildBoot(true, true);
    // Long enough that start-up would have shown its loading screen, and running play time would
    // have moved on from 3725, if the home screen did not hold them back.
    Seconds(3);
    EXPECT_FALSE(Created("LoadingGUI"));
    EXPECT_NE(ActiveScene(), "World0");
    EXPECT_EQ(GameplayManagerQv::PlayTime(), 3725);  // the home screen pauses game time

    auto* home = GUIController::Ins()->GetGUI<HomeGUI>();
    ASSERT_TRUE(home->GetGameObject().ActiveSelf());
    Press(home->startGame.Get());
    Frames(2);
    auto* save = GUIController::Ins()->GetGUI<LoadSaveGameGUI>();
    ASSERT_TRUE(save->GetGameObject().ActiveSelf());
    // 3725 s is 62 * 60 + 5, so the minutes run past 59 and no hours are shown.
    EXPECT_EQ(save->timePlayed->text, "Time Played: 62:05");
    EXPECT_EQ(save->titleText->text, "SAVED GAME");
    EXPECT_EQ(save->buttonText->text, "CONTINUE");
    Seconds(2);
    EXPECT_EQ(GameplayManagerQv::PlayTime(), 3725);
    EXPECT_FALSE(Created("LoadingGUI"));

    // Closing the save screen is what releases the start-up; the loading screen has to be up by
    // the next frame.
    Press(save->openFileSave.Get());
    Frames(1);
    EXPECT_TRUE(GUIController::Ins()->GetGUI<API::LoadingGUI>()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([] { return AppManagerQv::Ins()->IsInitialized(); }, 20));
    // Both pausing screens must have given back their pause by now, or game time would stay frozen
    // and play time could not advance below.
    EXPECT_EQ(KeloExtension::KeloEManager::Ins()->numPaused, 0);
    int before = GameplayManagerQv::PlayTime();
    // The extra 0.05 s, three frames, is slack for frame rounding, so that two whole seconds are
    // counted.
    Seconds(2.05);
    EXPECT_EQ(GameplayManagerQv::PlayTime(), before + 2);
}

// At boot the app-open ad covers the home screen from its first frames: the logo and PLAY slide
// in again when it closes, and not once the home screen is closing.
TEST_F(GameFlowTest, HomeScreenSlidesInAgainWhenTheAppOpenAdOverItCloses) {
    BuildBoot(true, true);
    Seconds(1);
    auto* home = GUIController::Ins()->GetGUI<HomeGUI>();
    ASSERT_TRUE(home->GetGameObject().ActiveSelf());
    engine::Transform* logoObject = home->GetTransform().Find("Logo");
    ASSERT_NE(logoObject, nullptr);
    auto* logo = logoObject->GetGameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(logo, nullptr);
    // Read after a full second, when the first slide-in is over, so this is the resting height
    // that later checks compare with.
    const float rest = logo->anchoredPosition.y;

    // Raised by hand in place of a real ad closing. Two frames later the logo must still be more
    // than 100 units above its rest, which shows that the animation restarted and did not merely
    // stay put.
    AdManager::OnAppOpenClosed.Raise();
    Frames(2);
    EXPECT_GT(logo->anchoredPosition.y, rest + 100);  // back up where it drops in from
    Seconds(1);
    EXPECT_FLOAT_EQ(logo->anchoredPosition.y, rest);

    Press(home->startGame.Get());  // the save screen opens; closing it closes the home screen
    Frames(2);
    Press(GUIController::Ins()->GetGUI<LoadSaveGameGUI>()->openFileSave.Get());
    Frames(1);
    // The event now arrives one frame after the closing began. The screen must still end up
    // inactive, so the slide-in may not bring it back.
    AdManager::OnAppOpenClosed.Raise();
    Seconds(1);
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());
}

TEST_F(GameFlowTest, WorldLoadFinishesInOrderOnRealTimeAndOnlyLaterLoadsShowTheSwitchScreen) {
    // Without the application manager nothing else starts a load, so the first load in this test
    // is the loader's first.
    BuildBoot(false);
    auto world = engine::Resources::Load<WorldDataZ>("Datas/Worlds/World0");
    ASSERT_NE(world, nullptr);
    // Holds the subscriptions until the end of the test, since both loads are observed through
    // them.
    std::vector<engine::Subscription> subs;
    subs.push_back(WorldLoaderQv::OnLoadWorldStart.Subscribe([this] { trace.push_back("start"); }));
    subs.push_back(WorldLoaderQv::OnLoadedNewWorld.Subscribe([this] { trace.push_back("loaded"); }));
    subs.push_back(WorldLoaderQv::OnLoadWorldComplete.Subscribe(
        [this](const std::shared_ptr<WorldDataZ>& w) { trace.push_back("complete " + w->ID); }));
    auto* loader = WorldLoaderQv::Ins();
    // With game time at zero, a load that waited on it would never finish, so reaching the end
    // proves that the waiting is on real time.
    engine::Time::SetTimeScale(0);  // a pausing screen is open

    double start = engine::Time::RealTimeD();
    double finishedAt = -1;
    loader->LoadWorld(world, [&] {
        trace.push_back("finish");
        EXPECT_TRUE(gameplay->player->IsActivated);  // before the finish
        finishedAt = engine::Time::RealTimeD() - start;
        EXPECT_TRUE(loader->IsInitialized());
    });
    EXPECT_EQ(gameplay->currentWorld, world);  // at once
    EXPECT_FALSE(gameplay->player->IsActivated);  // at once
    Frames(1);
    // The start event is raised inside LoadWorld itself, while the deactivation is noted only in
    // the LateUpdate of the frame after it, hence this order.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "deactivate"}));
    ASSERT_TRUE(RunUntil([&] { return finishedAt >= 0; }, 5));
    Frames(1);
    // The player is active again before the finish callback runs, as checked inside it, yet
    // "activate" comes last because the trace component writes at the end of the frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "deactivate", "finish", "loaded", "complete world_0",
                                               "activate"}));
    // The load lasts at least two seconds of real time; the upper bound leaves 0.2 s, or twelve
    // frames of 1/60 s, for stepping.
    EXPECT_GE(finishedAt, 2.0);
    EXPECT_LT(finishedAt, 2.2);
    EXPECT_EQ(ActiveScene(), "World0");
    EXPECT_FALSE(Created("LoadWorldGUIQv"));

    // The second load shows the world-switch screen from before the switch to its end.
    trace.clear();
    // A load without a finish callback is allowed, and its trace therefore has no "finish" entry.
    loader->LoadWorld(world, nullptr);
    auto* sw = GUIController::Ins()->GetGUI<LoadWorldGUIQv>();
    ASSERT_NE(sw, nullptr);
    // GetGUI would have built the screen if the load had not, so it is the active state that shows
    // the load opened it.
    EXPECT_TRUE(sw->GetGameObject().ActiveSelf());
    Seconds(1.5);
    EXPECT_TRUE(sw->GetGameObject().ActiveSelf());
    // Five entries and not six: start, deactivate, loaded, complete and activate, with no finish
    // callback to add its own.
    ASSERT_TRUE(RunUntil([&] { return trace.size() >= 5; }, 5));
    Seconds(0.5);  // the hide animation
    EXPECT_FALSE(sw->GetGameObject().ActiveSelf());
    engine::Time::SetTimeScale(1);
}

TEST_F(GameFlowTest, HomeSceneLoadTouchesNeitherThePlayerNorTheWorld) {
    BuildBoot(false);
    std::vector<engine::Subscription> subs;
    // Subscribed only to prove its absence: a home load must not report a completed world.
    subs.push_back(WorldLoaderQv::OnLoadWorldComplete.Subscribe(
        [this](const std::shared_ptr<WorldDataZ>&) { trace.push_back("complete"); }));
    subs.push_back(WorldLoaderQv::OnLoadedNewWorld.Subscribe([this] { trace.push_back("loaded"); }));
    bool finished = false;
    WorldLoaderQv::Ins()->LoadHomeScene([&] {
        finished = true;
        EXPECT_FALSE(WorldLoaderQv::Ins()->IsInitialized());  // set after the event
    });
    ASSERT_TRUE(RunUntil([&] { return finished; }, 5));
    EXPECT_TRUE(WorldLoaderQv::Ins()->IsInitialized());
    EXPECT_EQ(ActiveScene(), "HomeScene");
    // The loaded event is shared with world loads. No "complete" and no "deactivate" beside it
    // shows that the player stayed active and no world was entered.
    EXPECT_EQ(trace, std::vector<std::string>{"loaded"});
    EXPECT_EQ(gameplay->currentWorld, nullptr);
}

TEST_F(GameFlowTest, ThemeGroupsShowOnlyTheRemoteThemeOnceStartUpOrTheFetchIsDone) {
    // Sets all three options before the group wakes, so that an option acting at start, such as
    // resetOnStart, is seen in time.
    auto group = [this](const char* name, int theme, bool waitRemote, bool resetOnStart) {
        return Add<ThemeGroupQv>(name, nullptr, [=](ThemeGroupQv& g) {
            g.themeID = theme;
            g.waitRemoteConfig = waitRemote;
            g.resetOnStart = resetOnStart;
        });
    };
    BuildBoot(true);
    // Chosen before any group is created, so groups with themeID 1 should stay and those with 0
    // should go, each at its own moment.
    AppRemoteDatasQv::Ins()->ThemeID = 1;
    ThemeGroupQv* other = group("Theme0", 0, false, false);
    ThemeGroupQv* mine = group("Theme1", 1, false, false);
    ThemeGroupQv* early = group("Theme0 early", 0, false, true);  // hidden at once, still decided later
    ThemeGroupQv* remote = group("Theme0 remote", 0, true, false);
    Frames(2);
    EXPECT_FALSE(early->GetGameObject().ActiveSelf());
    EXPECT_TRUE(other->GetGameObject().ActiveSelf());  // undecided until start-up is over
    // The world scene replaces these groups' scene: keep them by moving them to the persistent root.
    for (ThemeGroupQv* g : {other, mine, early, remote})
        g->GetGameObject().GetTransform().SetParent(&gameplay->GetGameObject().GetTransform());
    // The end of start-up is the signal for groups that do not wait for the remote configuration;
    // two more frames let them act on it.
    ASSERT_TRUE(RunUntil([] { return AppManagerQv::Ins()->IsInitialized(); }, 20));
    Frames(2);
    EXPECT_FALSE(other->GetGameObject().ActiveSelf());
    EXPECT_TRUE(mine->GetGameObject().ActiveSelf());
    EXPECT_FALSE(early->GetGameObject().ActiveSelf());
    EXPECT_TRUE(remote->GetGameObject().ActiveSelf());  // waits for the fetch only
    // Raised by hand in place of a real fetch. The group reacts inside the call, so the check
    // below needs no frame in between.
    API::RemoteConfig::RemoteConfigManager::OnFetchComplete.Raise();
    EXPECT_FALSE(remote->GetGameObject().ActiveSelf());
}

// The persistent root as the boot scene authors it: the start-up needs nothing but the managers.
TEST_F(GameFlowTest, AuthoredBootRootStartsWorldZeroAndBeginsPlay) {
    // The managers come from scene data here, with no callback touching them, so cheating and the
    // home screen keep their defaults. "#player/PlayerQv" names a component on the object with
    // that id in the same scene, and "@" leads to an asset.
    WriteAsset("Scenes/BootFlow", R"({"type": "Scene", "objects": [{"id": "root", "name": "[Persistent]",
        "components": [{"type": "DontDestroyTag"}],
        "children": [{"name": "Managers", "children": [
            {"name": "AppRemoteDatas", "components": [{"type": "AppRemoteDatasQv"}]},
            {"name": "AdManager", "components": [{"type": "AdManager"}]},
            {"name": "DataManager", "components": [{"type": "DataManagerQv"}]},
            {"name": "AppManager", "components": [{"type": "AppManagerQv", "bgSound": "@Audio/Music"}]},
            {"name": "WorldLoader", "components": [{"type": "WorldLoaderQv"}]},
            {"name": "GameplayManager", "components": [{"type": "GameplayManagerQv", "player": "#player/PlayerQv"}],
             "children": [{"id": "player", "name": "Player", "tag": "Player", "components": [{"type": "PlayerQv"}]}]}]}]}]})");
    Reach("room_0_0");
    Reach("room_0_1");
    // Set before the scene loads, so the authored managers also start in a shuffled order.
    runtime->SetShuffleStartOrder(true, 5);
    engine::SceneManager::LoadSceneAsync("BootFlow");
    // The asynchronous load needs a frame to take effect; until then neither manager exists to be
    // asked for.
    Frames(1);
    ASSERT_NE(AppManagerQv::Ins(), nullptr);
    ASSERT_NE(GameplayManagerQv::Ins()->PlayerObject(), nullptr);
    Frames(2);
    // "Home_Screen" is on by default: through the home and save screens first.
    auto* home = GUIController::Ins()->GetGUI<HomeGUI>();
    ASSERT_TRUE(home->GetGameObject().ActiveSelf());
    Press(home->startGame.Get());
    Frames(1);
    Press(GUIController::Ins()->GetGUI<LoadSaveGameGUI>()->openFileSave.Get());
    Frames(1);
    EXPECT_TRUE(GUIController::Ins()->GetGUI<API::LoadingGUI>()->GetGameObject().ActiveSelf());
    // No app-open ad can load here, so the bar takes its long fill (budget + 1 s).
    ASSERT_TRUE(RunUntil([] { return AppManagerQv::Ins()->IsInitialized(); }, 15));
    EXPECT_EQ(ActiveScene(), "World0");
    glm::vec3 p = GameplayManagerQv::Ins()->PlayerObject()->GetTransform().Position();
    // Room 1 was the last one reached, so the start point is (0, 1, 10 * 1).
    EXPECT_NEAR(glm::distance(p, glm::vec3(0, 1, 10)), 0, 1e-4);
}

TEST_F(GameFlowTest, OnAFreshSaveTheSaveScreenSaysItIsANewGame) {
    BuildBoot(false);
    auto* save = GUIController::Ins()->Open<LoadSaveGameGUI>();
    ASSERT_NE(save, nullptr);
    ASSERT_NE(save->titleText.Get(), nullptr);
    ASSERT_NE(save->buttonText.Get(), nullptr);
    EXPECT_EQ(save->titleText->text, "NEW GAME");
    EXPECT_EQ(save->buttonText->text, "START");
    // A new game has no time to show, so the label must not carry the usual prefix.
    EXPECT_EQ(save->timePlayed->text.find("Time Played"), std::string::npos);
    save->Close();
    // Half a second for the closing animation, so that the next Open starts from a closed screen.
    Frames(30);
    // The checkpoint count alone turns this into a saved game: play time is still zero, which is
    // why the label below reads 00:00.
    SaveExtension::SetInt(CheckPointQv::CHECK_POINT_COUNT, 1);  // a checkpoint reached: a saved game
    GUIController::Ins()->Open<LoadSaveGameGUI>();
    // The pointer from the first Open is read again, because the controller reopens the same
    // screen instance and refreshes its texts.
    EXPECT_EQ(save->titleText->text, "SAVED GAME");
    EXPECT_EQ(save->timePlayed->text, "Time Played: 00:00");
}

TEST_F(GameFlowTest, ShippedBootSceneCarriesEveryService) {
    std::vector<std::string> problems;
    // Gathers every line of warning level or above while the scene comes up, except those about
    // the remote config and the absent attribution token, which are expected in a test run.
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning && line.find("remote config") == std::string_view::npos &&
            line.find("attribution: no app token") == std::string_view::npos)
            problems.emplace_back(line);
    });
    engine::SceneManager::LoadSceneAsync("Boot");
    Frames(3);
    // Taken off before the first ASSERT, which could leave the test early while the listener still
    // holds a reference to the local vector.
    engine::Log::RemoveListener(listener);
    EXPECT_NE(ApiRemoteData::Ins(), nullptr);
    EXPECT_NE(API::LogEvent::AttributionLogger::Ins(), nullptr);
    auto* notice = runtime->FindObjectOfType<NoInternetGUI>(true);
    ASSERT_NE(notice, nullptr);  // on an always-present screen, its notice hidden
    ASSERT_NE(notice->popup.Get(), nullptr);
    EXPECT_FALSE(notice->popup->ActiveSelf());
    auto* house = runtime->FindObjectOfType<HouseAdsQv>(true);
    ASSERT_NE(house, nullptr);
    EXPECT_NE(house->banner.Get(), nullptr);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST_F(GameFlowTest, ShippedScreensBuildFromTheKitWithEveryReferenceSet) {
    std::vector<std::string> problems;
    // No message is exempt here: a screen that builds with even one warning fails the test, and
    // the collected lines are printed.
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) problems.emplace_back(line);
    });
    auto* controller = GUIController::Ins();
    auto* loading = controller->GetGUI<API::LoadingGUI>();
    auto* home = controller->GetGUI<HomeGUI>();
    auto* save = controller->GetGUI<LoadSaveGameGUI>();
    auto* start = controller->GetGUI<StartGUIQv>();
    auto* world = controller->GetGUI<LoadWorldGUIQv>();
    engine::Log::RemoveListener(listener);
    // Checked together before any member is read, since the lines below dereference all five
    // pointers.
    ASSERT_TRUE(loading && home && save && start && world);
    EXPECT_NE(loading->loadImage.Get(), nullptr);
    // The fill must run to exactly 1, the full bar.
    EXPECT_FLOAT_EQ(loading->endLoadTime, 1.0f);
    EXPECT_NE(home->startGame.Get(), nullptr);
    EXPECT_NE(save->openFileSave.Get(), nullptr);
    EXPECT_NE(save->timePlayed.Get(), nullptr);
    EXPECT_NE(start->fpsButton.Get(), nullptr);
    EXPECT_NE(start->tpsButton.Get(), nullptr);
    for (KeloExtension::GUI::BaseGUI* gui :
         std::vector<KeloExtension::GUI::BaseGUI*>{loading, home, save, start, world}) {
        // Building a screen must not open it. Each one also needs its own GUIAnim, and the
        // screen's name is printed to tell which of the five failed.
        EXPECT_FALSE(gui->GetGameObject().ActiveSelf()) << gui->GuiName();  // authored closed
        EXPECT_NE(gui->GetComponent<KeloExtension::Animation::GUIAnim>(), nullptr) << gui->GuiName();
    }
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

// A world scene loaded with the gameplay manager in place: the room chain hands itself over.
class CheckPointTest : public GameFlowTest {
protected:
    // Loads World0 straight through the scene manager, not the world loader, so no loader event is
    // raised and currentWorld stays unset; tests that need it assign it themselves.
    void SetUp() override {
        GameFlowTest::SetUp();
        BuildBoot(false);
        // The data must be ready before the scene and the tests use it, as several read the worlds
        // list from the data manager.
        ASSERT_TRUE(RunUntil([] { return DataManagerQv::Ins()->IsLoaded(); }, 5));
        engine::SceneManager::LoadSceneAsync("World0");
        Frames(2);
        // The room chain registers itself while the scene starts, and the helpers below
        // dereference it. A failed ASSERT in set-up makes the test framework skip the test body.
        ASSERT_NE(gameplay->RoomManager(), nullptr);
    }
    // Asks for the room manager on every call, so after a reload it gives the new scene's
    // checkpoint and not a stale one. No range check is made here: i must be below the number of
    // rooms in the loaded scene.
    CheckPointQv* Room(int i) const { return gameplay->RoomManager()->rooms[i].Get(); }
    // Reads the animator's bool, which is the visible state, separately from the saved flag that
    // IsUnlocked reports. The name matches the parameter in the controller written by the base
    // fixture.
    bool LooksReached(int i) const { return Room(i)->animator->GetBool("Unlocked"); }
};

TEST_F(CheckPointTest, ReachingALaterRoomSavesItOnceAndShowsEveryEarlierCheckpointReached) {
    EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 0)), 0, 1e-4);  // nothing reached
    int screens = 0;
    CheckPointQv::OpenCheckPointScreen = [&] { ++screens; };
    std::vector<std::string> reached;
    auto sub = CheckPointQv::OnReachRoom.Subscribe(
        [&](const std::shared_ptr<RoomDataZ>& room) { reached.push_back(room->ID); });
    // The scene was loaded without the world loader, so the current world is set by hand before a
    // checkpoint is touched.
    gameplay->currentWorld = DataManagerQv::Ins()->Worlds->Datas[0];
    // Freezes game time, so the delayed checkpoint screen can open only if its delay runs on real
    // time.
    engine::Time::SetTimeScale(0);

    // Jumps from the start to room 4, leaving checkpoints 1 to 3 untouched, so the unlocking of
    // passed rooms is put to the test.
    Room(4)->OnPlayerEnter(*gameplay->player);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(Room(i)->Data->IsUnlocked()) << "room " << i;
    EXPECT_FALSE(Room(5)->Data->IsUnlocked());
    // The event is raised once, for the touched room, although the passed rooms are unlocked by
    // the same touch.
    EXPECT_EQ(reached, std::vector<std::string>{"room_0_4"});
    // The touched room first, then every room passed without touching its checkpoint (room 0 is
    // open from the start, so it has nothing to log).
    std::vector<std::string> logged;
    for (const auto& e : GameAnalytics::Recorded()) {
        ASSERT_EQ(e.name, "reach_room");
        ASSERT_EQ(e.params.size(), 3u);
        EXPECT_EQ(e.params[1].name, "Mode");
        EXPECT_EQ(e.params[2].name, "view");
        logged.push_back(e.params[0].name + "=" + std::get<std::string>(e.params[0].value));
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"room_id=room_0_4", "room_id=room_0_1", "room_id=room_0_2",
                                                "room_id=room_0_3"}));
    // Counts the touch and not the rooms it unlocked: 1, although rooms 1 to 4 were logged.
    EXPECT_EQ(SaveExtension::GetInt(CheckPointQv::CHECK_POINT_COUNT), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LooksReached(i), i <= 4) << "checkpoint " << i;
    // This check and the next bracket the delay: no screen 0.35 s after the touch, one screen by
    // 0.45 s.
    Seconds(0.35);
    EXPECT_EQ(screens, 0);
    Seconds(0.1);
    EXPECT_EQ(screens, 1);  // on real time, with game time frozen

    Room(4)->OnPlayerEnter(*gameplay->player);  // already reached: nothing at all
    Seconds(0.5);
    EXPECT_EQ(reached.size(), 1u);
    EXPECT_EQ(SaveExtension::GetInt(CheckPointQv::CHECK_POINT_COUNT), 1);
    EXPECT_EQ(screens, 1);
    engine::Time::SetTimeScale(1);

    // Entering the world again starts at the room reached.
    engine::SceneManager::LoadSceneAsync("World0");
    Frames(2);
    // Room 4 starts at z = 10 * 4 = 40, which the new scene can know only from the saved flags.
    EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 40)), 0, 1e-4);
    EXPECT_TRUE(LooksReached(4));
    EXPECT_FALSE(LooksReached(5));
}

TEST_F(CheckPointTest, RoomLookUpsFallBackToTheFirstRoom) {
    CheckPointManagerQv* chain = gameplay->RoomManager();
    // Nothing has been saved yet, so the look-up has no reached room to return and falls back to
    // the first.
    EXPECT_EQ(chain->GetCurrentRoom(), Room(0));
    EXPECT_EQ(chain->GetNextRoom(), Room(1));  // the first room is open from the start
    EXPECT_EQ(chain->FindRoom("no such room"), Room(0));
    Reach("room_0_0");
    // Room 1 is left out on purpose: the current room is the furthest one reached, not the end of
    // an unbroken run.
    Reach("room_0_2");
    EXPECT_EQ(chain->GetCurrentRoom(), Room(2));
    EXPECT_EQ(chain->GetNextRoom(), Room(3));
    EXPECT_EQ(chain->CurrentRoomID(), "room_0_2");
    EXPECT_TRUE(chain->IsLastRoom(*Room(9)->Data));
}

TEST_F(CheckPointTest, ShowInterAsksForAnAdOnlyFromTheConfiguredCheckpointCount) {
    // The threshold lies at 2. With a count of 1 the callback runs inside ShowInter, while 2 and 5
    // go through the ad manager, which answers in a later frame.
    struct Case {
        int count;
        bool finishesAtOnce;
    } cases[] = {{1, true}, {2, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SaveExtension::SetInt(CheckPointQv::CHECK_POINT_COUNT, c.count);
        int finished = 0;
        gameplay->ShowInter("replay_tps", [&] { ++finished; });
        EXPECT_EQ(finished, c.finishesAtOnce ? 1 : 0);
        // These frames also let the answer arrive while the counter captured by reference is still
        // in scope.
        Frames(2);
        EXPECT_EQ(finished, 1);  // the ad manager answers every request once
    }
}

TEST_F(CheckPointTest, GoWithinTheWorldMovesThePlayerWithoutALoad) {
    auto world = engine::Resources::Load<WorldDataZ>("Datas/Worlds/World0");
    gameplay->currentWorld = world;
    int loads = 0;
    auto sub = WorldLoaderQv::OnLoadWorldStart.Subscribe([&] { ++loads; });
    // A complete load first, so that Go starts from a world that is really in place. It raises the
    // start event itself, which is why the counter is set back to zero afterwards.
    WorldLoaderQv::Ins()->LoadWorld(world, nullptr);
    ASSERT_TRUE(RunUntil([] { return WorldLoaderQv::Ins()->IsInitialized(); }, 5));
    loads = 0;
    gameplay->Go(world->Datas[6]);
    EXPECT_EQ(loads, 0);
    // Checked with no frame in between: within the current world the move happens inside Go, here
    // to z = 10 * 6.
    EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 60)), 0, 1e-4);
}

TEST_F(GameFlowTest, RestartGameKeepsOwnedSkinsAndStartsEverythingElseOver) {
    BuildBoot(true);
    ASSERT_TRUE(RunUntil([] { return AppManagerQv::Ins()->IsInitialized(); }, 20));
    auto skins = DataManagerQv::Ins()->ShopSkins;
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->Datas.size(), 4u);
    // Skins are unlocked and owned in the order 3, then 1, so buying order and list order differ
    // and a restart that mixed them up would show.
    skins->Datas[3]->Unlock();
    skins->Datas[3]->Own("shop");
    skins->Datas[1]->Unlock();
    skins->Datas[1]->Own("shop");  // bought last, but earlier in the list
    // A copy taken before the restart, to compare both the members and their order afterwards.
    auto owned = skins->OwnedSkins();
    Reach("room_0_0");
    Reach("room_0_2");
    // Non-zero values for both counters, so that the zeros expected after the restart prove a
    // reset.
    SaveExtension::SetInt(CheckPointQv::CHECK_POINT_COUNT, 3);
    SaveExtension::SetInt(GameplayManagerQv::PLAY_TIME, 500);
    int restarts = 0, loads = 0;
    auto r = GameplayManagerQv::OnRestart.Subscribe([&] { ++restarts; });
    auto l = WorldLoaderQv::OnLoadWorldStart.Subscribe([&] { ++loads; });

    gameplay->RestartGame();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(loads, 1);  // the playing world reloads
    EXPECT_EQ(skins->OwnedSkins(), owned);
    for (auto& skin : owned) EXPECT_TRUE(skin->IsUnlocked()) << skin->ID;
    // The skin in use after a restart is the last in the order that OwnedSkins returns.
    EXPECT_EQ(skins->Using(), owned.back());
    EXPECT_EQ(SaveExtension::GetInt(CheckPointQv::CHECK_POINT_COUNT), 0);
    EXPECT_EQ(GameplayManagerQv::PlayTime(), 0);
    // Start-up left the first of these entries; the second appears when the play screen opens
    // again after the reload.
    ASSERT_TRUE(RunUntil([&] { return std::count(trace.begin(), trace.end(), "play after load") == 2; }, 5));
    EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 0)), 0, 1e-4);  // back at room 0
}

// World 0 and a second world of three rooms, "World1".
class TwoWorldsTest : public CheckPointTest {
protected:
    // The files are written before the base set-up, whose asset copy skips files that already
    // exist. They therefore stand in place of the shipped ones when the data manager loads its
    // list, which then holds two worlds.
    void SetUp() override {
        WriteAsset("Datas/_List/Worlds", R"({"type": "ListWorldDataZ", "ID": "Worlds", "Name": "Worlds",
            "Datas": ["@Datas/Worlds/World0", "@Datas/Worlds/World1"]})");
        WriteAsset("Datas/Worlds/World1", R"({"type": "WorldDataZ", "ID": "world_1", "Name": "World1",
            "Description": "Sky", "Datas": ["@Datas/Worlds/World1/Room00", "@Datas/Worlds/World1/Room01",
            "@Datas/Worlds/World1/Room02"]})");
        // Gives rooms the IDs room_1_0 to room_1_2; the test below builds its saved flags from
        // these IDs.
        for (int i = 0; i < 3; ++i) {
            std::string n = std::to_string(i);
            WriteAsset("Datas/Worlds/World1/Room0" + n,
                       R"({"type": "RoomDataZ", "ID": "room_1_)" + n + R"(", "Name": "Sky )" + n + "\"}");
        }
        // Three checkpoints, to match the three rooms listed in the world's data.
        WriteAsset("Scenes/World1", app_test::WorldScene("Datas/Worlds/World1", 3));
        CheckPointTest::SetUp();
        worlds = DataManagerQv::Ins()->Worlds;
        // The base set-up has just loaded World0 without the world loader, so the current world is
        // recorded here.
        gameplay->currentWorld = worlds->Datas[0];
    }
    std::shared_ptr<ListWorldDataZ> worlds;
};

TEST_F(TwoWorldsTest, GoToAnotherWorldLoadsItFirstThenPlacesThePlayer) {
    int loads = 0;
    auto sub = WorldLoaderQv::OnLoadWorldStart.Subscribe([&] { ++loads; });
    // Only the room is passed, and it belongs to the other world, so Go has to find that world
    // itself. The load starts and currentWorld changes inside the call, while the player is placed
    // once the load is over.
    gameplay->Go(worlds->Datas[1]->Datas[2]);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(gameplay->currentWorld, worlds->Datas[1]);
    ASSERT_TRUE(RunUntil([] { return WorldLoaderQv::Ins()->IsInitialized(); }, 5));
    EXPECT_EQ(ActiveScene(), "World1");
    // The last of three rooms, at z = 10 * 2 = 20 in World1's own scene.
    EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 20)), 0, 1e-4);
}

TEST_F(TwoWorldsTest, SkipFromTheLastRoomOfTheLastUnlockedWorldWrapsToItsFirstRoom) {
    // Play stands in World0 at its last room, and World1 is unlocked with its last room reached
    // too. The step after index 2 is 3, which World1 does not have, so the player must land at z =
    // 0.
    Reach("room_0_9");
    worlds->Datas[1]->SetIsUnlocked(true);
    Reach("room_1_2");
    gameplay->NextRoom();  // last room of world 1: index past the end falls back to room 0
    ASSERT_TRUE(RunUntil([] { return WorldLoaderQv::Ins()->IsInitialized(); }, 5));
    EXPECT_EQ(ActiveScene(), "World1");
    EXPECT_NEAR(glm::distance(PlayerPosition(), glm::vec3(0, 1, 0)), 0, 1e-4);
    // Guards the next line, since back() on an empty list is undefined.
    ASSERT_FALSE(GameAnalytics::Recorded().empty());
    // Takes the latest event, as earlier ones may have been recorded along the way. Its room is
    // the one left behind in World0, not the one arrived at in World1.
    const AnalyticsEvent& skip = GameAnalytics::Recorded().back();
    EXPECT_EQ(skip.name, "skip");
    EXPECT_EQ(skip.params[0].TextValue(), "room_0_9");  // the room skipped from
    EXPECT_EQ(skip.params[1].TextValue(), "World0");    // Mode is the world's Name
}

}  // namespace
