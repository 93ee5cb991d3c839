/*
 * Switches scenes for worlds and the home screen, with pauses around the load and events at both
 * ends. LoadWorld publishes the new world to the gameplay manager before its routine starts, so
 * code in the arriving scene already sees it. The player is inactive during a world load and
 * re-reads its data at the end.
 */
#include "game/app/WorldLoaderQv.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/LoadWorldGUIQv.h"
#include "game/data/WorldDataZ.h"
#include "game/ui/GUIController.h"

void WorldLoaderQv::LoadWorld(std::shared_ptr<WorldDataZ> world, Finish finish) {
    if (!world) {
        engine::Log::Error("WorldLoaderQv: no world to load");
        return;
    }
    if (auto* gameplay = GameplayManagerQv::Ins()) gameplay->currentWorld = world;
    StartRoutine(LoadWorldRoutine(std::move(world), std::move(finish)));
}

void WorldLoaderQv::LoadHomeScene(Finish finish) {
    StartRoutine(LoadHomeSceneRoutine(std::move(finish)));
}

void WorldLoaderQv::ShowLoadGUI() {
    // False until a first load has finished, so that load runs without this screen.
    if (isInitialized) KeloExtension::GUI::GUIController::Ins()->Open<LoadWorldGUIQv>();
}

void WorldLoaderQv::CloseLoadGUI() {
    if (isInitialized) KeloExtension::GUI::GUIController::Ins()->Close<LoadWorldGUIQv>();
}

engine::Routine WorldLoaderQv::LoadWorldRoutine(std::shared_ptr<WorldDataZ> world, Finish finish) {
    OnLoadWorldStart.Raise();
    engine::Log::Info("Load World: " + world->ID);
    currentWorld = world;
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    if (gameplay) {
        gameplay->SetPlayerActivated(false);
        gameplay->ResetPlayerParent();
    }
    ShowLoadGUI();
    // Waits on real time, so a stopped or changed time scale cannot hold up the switch.
    co_await engine::WaitRealSeconds{WaitSeconds};
    engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(world->Name);
    co_await load;
    co_await engine::WaitRealSeconds{WaitSeconds};
    CloseLoadGUI();
    // The manager may have been replaced during the load; ask again.
    gameplay = GameplayManagerQv::Ins();
    if (gameplay) gameplay->SetPlayerActivated(true);
    isInitialized = true;
    // Runs before the events, so their listeners find the player where the caller's callback has
    // put it.
    if (finish) finish();
    OnLoadedNewWorld.Raise();
    OnLoadWorldComplete.Raise(world);
    // Asked for again because the callback and listeners above may have changed the manager.
    gameplay = GameplayManagerQv::Ins();
    if (gameplay) gameplay->UpdatePlayerData();
    engine::Log::Info("loaded world");
}

engine::Routine WorldLoaderQv::LoadHomeSceneRoutine(Finish finish) {
    OnLoadWorldStart.Raise();
    engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(HomeSceneName);
    ShowLoadGUI();
    co_await load;
    co_await engine::WaitRealSeconds{WaitSeconds};
    CloseLoadGUI();
    if (finish) finish();
    OnLoadedNewWorld.Raise();
    // Set after CloseLoadGUI, so a first load of the home scene neither opens nor closes the
    // screen.
    isInitialized = true;
}
