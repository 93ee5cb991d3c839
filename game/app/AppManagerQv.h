#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/util/Singleton.h"

namespace engine {
class AudioClip;
}
namespace KeloExtension::GUI {
class BaseGUI;
}
class RoomDataZ;

// Start-up: decides between the home screen and the loading screen when the first scene
// starts, loads the start world behind the loading screen and begins play when that screen
// closes. Created → (home screen, when the remote Home_Screen says so) → loading → playing.
class AppManagerQv : public KeloExtension::Singleton<AppManagerQv> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Opens the play screen and the coin bar, and activates the player.
    void StartPlay();
    // Activates the player's object, saves "is_game_started", shows the banner and loads the
    // playing world with StartPlay as its finish.
    void FirstPlay();
    // Deactivates the player's object and loads the home scene; then, unless `isFirst`,
    // EnterHomeScene.
    void FirstInit(bool isFirst);
    // Opens the view choice and hides the banner.
    void EnterHomeScene();
    // Waits for the data lists, then loads world 0 (every run starts in world 0).
    void CheckLoadScene();
    // Listener of the rating screen: logs "rate_app" with "star".
    void OnRate(int star);

    // True once the start-up loading screen has closed and play has begun.
    bool IsInitialized() const { return isInitialized; }

    std::shared_ptr<engine::AudioClip> bgSound;
    // The play screen opened by StartPlay; empty until the play screen exists.
    engine::Ref<KeloExtension::GUI::BaseGUI> playGUI;

    // Screens of the play session, connected by their own code when it lands: each opens its
    // screen and returns it (or nothing). While empty, that screen is skipped.
    static inline std::function<KeloExtension::GUI::BaseGUI*()> OpenPlayScreen;
    static inline std::function<void()> OpenCurrencyScreen;
    static inline std::function<void()> OpenMapScreen;
    // Sets the camera's follow distance (the camera controller connects it).
    static inline std::function<void(float)> SetCameraFollowDistance;

    static constexpr const char* IS_GAME_STARTED = "is_game_started";

private:
    void BeginLoading();
    void BeginPlay();
    engine::Routine LoadStartWorld();
    // The room of the "start_room" setting, or none (unset, or no room has that ID).
    static std::shared_ptr<RoomDataZ> StartRoomSetting();
    engine::Routine BeginPlayWhenLoaded();
    void SetPlayerObjectActive(bool active);

    bool isInitialized = false;
    engine::Subscription rateSub_;  // the rating screen's OnRate
};
