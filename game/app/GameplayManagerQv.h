#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/util/GameAnalytics.h"
#include "game/util/Singleton.h"

class BoosterZ;
class CheckPointManagerQv;
class VehicleDataZ;
class PlayerQv;
class RoomDataZ;
class ShopDataZ;
class GameConfigsZ;
class ThemeConfigZ;
class WorldDataZ;

// The hub of a play session, on the persistent manager root: owns the player's object (a child
// of this object whenever it rides nothing of a world), the world being played and that world's
// room chain, counts play time and carries out the session actions the screens ask for.
class GameplayManagerQv : public KeloExtension::Singleton<GameplayManagerQv> {
public:
    using Finish = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    // Dresses the player in the skin in use once the data lists are in, and starts the play-time
    // counter (1 s of game time per tick: it stands still while a pausing screen is open).
    void Start() override;
    // Developer keys on a hardware keyboard: F+1/2/3 time scale 0.1/1/5, O flips TurnOnImmortal,
    // V+1/V+2 put vehicles[0]/vehicles[1] on the player's graphic.
    void Update() override;
    void OnDestroy() override;

    // The player's object, or nullptr without a player.
    engine::GameObject* PlayerObject() const;
    CheckPointManagerQv* RoomManager() const { return roomManager.Get(); }
    // "play_time" [whole seconds, default 0]; setting it saves and raises OnUpdatePlayTime.
    static int PlayTime();
    static void SetPlayTime(int seconds);

    // Makes the player's object a child of this object again (it survives scene switches).
    void ResetPlayerParent();
    // Called by a world scene's room chain when the scene starts.
    void InitMap(CheckPointManagerQv& roomManager);
    // Places the player at the start point of the room chain's current room, with refocus.
    void GoToLastRoom();
    // Places the player at the start point of this scene's room with the ID of `data` (the
    // scene's first room when none has it), with refocus.
    void FindRoomToGo(const RoomDataZ& data);
    // Goes to `data`: at once when its world is the one loaded, after loading it otherwise.
    void Go(const std::shared_ptr<RoomDataZ>& data);
    // Back to the last unlocked room, revived; raises OnReplay.
    void Replay();
    // Revive in place after a rewarded ad: the shield booster (placement "Revive"), the player
    // revived where it died, then "revive" logged.
    void Revive();
    // Skip: to the room after the last unlocked one of the last unlocked world; logs "skip".
    void NextRoom();
    // Starts the whole game over: wipes every saved value, gives back the skins owned before (in
    // list order, so the last becomes the one in use), raises OnRestart and reloads the playing
    // world through AppManagerQv::FirstPlay, closing the play screen until the reload is done.
    void RestartGame();
    // An interstitial at `location` once "check_point_count" reached the remote LevelShowInter;
    // `finish` runs when it is over, or at once when none is asked for.
    void ShowInter(const std::string& location, Finish finish);
    // Logs "use_vehicle" ("id", "placement", "room" = the last unlocked room, "view"), then puts
    // the vehicle on the player's graphic for its time.
    void UseVehicle(const std::shared_ptr<VehicleDataZ>& vehicle, const std::string& placement);
    // The scene's fog colour and sky take the theme's (editor wiring only).
    void SetTheme(const ThemeConfigZ& theme);
    const GameConfigsZ* Configs() const { return configs.get(); }

    // Sets the player's IsActivated (world loading clears it, the start of play sets it).
    void SetPlayerActivated(bool activated);
    // The player re-reads its skin and saved state (after a world load or a restart).
    void UpdatePlayerData();

    // The one player; every other part reaches it here. A child of this object whenever it
    // rides nothing of a world.
    engine::Ref<PlayerQv> player;
    std::shared_ptr<GameConfigsZ> configs;
    // The loaded or loading world; set by the world loader.
    std::shared_ptr<WorldDataZ> currentWorld;
    engine::Ref<CheckPointManagerQv> roomManager;
    // The underwater look of the screen, switched on while the camera is under water (may be
    // empty).
    engine::Ref<engine::Behaviour> waterEffect;
    // The vehicles of the developer keys V+1, V+2.
    std::vector<std::shared_ptr<VehicleDataZ>> vehicles;
    // The booster every revive grants (through UseShieldBooster).
    std::shared_ptr<BoosterZ> shieldBooster;
    // Read by the guards: they do not attack while it is set.
    bool TurnOnImmortal = false;
    // Grants the revive shield (booster manager, placement "Revive"); connected by the booster
    // manager. Nothing is granted while it is empty.
    std::function<void(const std::string& placement)> UseShieldBooster;

    static inline engine::Event<float> OnUpdatePlayTime;
    static inline engine::Event<CheckPointManagerQv&> OnInitMap;
    static inline engine::Event<> OnReplay;
    static inline engine::Event<> OnRestart;

    static constexpr const char* PLAY_TIME = "play_time";

protected:
    void SetUp() override;

private:
    engine::Routine WaitForData();
    engine::Routine CountPlayTime();
    void PlacePlayer(const engine::Transform& point);
    void RevivePlayer();
    // "room_id" (the current room), "Mode" (the world's Name), "view".
    std::vector<AnalyticsParam> RoomParams() const;
};
