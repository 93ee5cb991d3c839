#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/util/Singleton.h"

class WorldDataZ;

// Switches the active scene to a world scene (named by the world record's Name) or to the home
// scene, on the persistent manager root, and tells the game when a world is ready. Every wait of
// a load is real time, so loads proceed while a pausing screen holds the time scale at 0. No load
// is refused while another runs.
class WorldLoaderQv : public KeloExtension::Singleton<WorldLoaderQv> {
public:
    using Finish = std::function<void()>;

    // Sets the gameplay manager's current world at once, then runs the world-load routine:
    // OnLoadWorldStart; log "Load World: <ID>"; player deactivated and put back under the
    // gameplay manager; the world-switch screen (after start-up); 1 s; the scene load; 1 s;
    // screen closed, player activated, IsInitialized; then `finish`, OnLoadedNewWorld,
    // OnLoadWorldComplete(world), the player's refresh and the log "loaded world".
    void LoadWorld(std::shared_ptr<WorldDataZ> world, Finish finish);
    // OnLoadWorldStart; the scene "HomeScene" and the world-switch screen; 1 s; screen closed,
    // `finish`, OnLoadedNewWorld, IsInitialized. Touches neither the player nor the world.
    void LoadHomeScene(Finish finish);
    // Open / close LoadWorldGUIQv, only once IsInitialized (the start-up loading screen covers
    // the first load).
    void ShowLoadGUI();
    void CloseLoadGUI();

    // True from the end of the first finished load on.
    bool IsInitialized() const { return isInitialized; }
    const std::shared_ptr<WorldDataZ>& CurrentWorld() const { return currentWorld; }

    static inline engine::Event<> OnLoadWorldStart;
    static inline engine::Event<> OnLoadedNewWorld;
    static inline engine::Event<const std::shared_ptr<WorldDataZ>&> OnLoadWorldComplete;

    static constexpr const char* HomeSceneName = "HomeScene";
    static constexpr float WaitSeconds = 1.0f;  // each of the load's real-time waits [s]

private:
    engine::Routine LoadWorldRoutine(std::shared_ptr<WorldDataZ> world, Finish finish);
    engine::Routine LoadHomeSceneRoutine(Finish finish);

    bool isInitialized = false;
    std::shared_ptr<WorldDataZ> currentWorld;
};
