#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/util/Singleton.h"

class CheckPointManagerQv;
class RoomDataZ;
class ShopDataZ;
class SkinDataZ;
class WorldDataZ;

namespace OruBot {
class ProfileData;
}

// The glue between the play session and the bot crowd, on the persistent manager root: the
// player's ranking entry (its stage is the last unlocked room), the course handed to the area
// manager when a world's room chain initialises, the crowd switched off and cleared while a
// world loads and on again once it has, every bot re-choosing its pace when the player reaches
// a room, and the deck of skins the jumper bots wear (no skin twice until all have been worn).
class JumperBotManagerQv : public KeloExtension::Singleton<JumperBotManagerQv> {
public:
    // Listens to the session at once (a room chain that initialises before the saved data are
    // in still hands over its course), then waits for the data lists: Init, UpdateProgress.
    void Start() override;
    void OnDestroy() override;

    // Creates the player's entry (no name, stage 0) and hands it to the bot manager.
    void Init();
    // The player's stage = the last unlocked room of the playing world. An unchanged stage keeps
    // the time it was reached, so the player's place among racers of the same stage holds.
    void UpdateProgress();
    // A room was reached: the player's stage, then every bot re-chooses its pace.
    void ChangeStandingLand(const std::shared_ptr<RoomDataZ>& room);
    void OnLoadWorldStart();
    void OnLoadWorldComplete(const std::shared_ptr<WorldDataZ>& world);
    void OnInitMap(CheckPointManagerQv& rooms);
    void OnUpdatePlayerName(const std::string& name);
    // The next skin of the deck (refilled from the shop's skin list when empty); null when the
    // card dealt is not a skin or there is no skin list.
    std::shared_ptr<SkinDataZ> GetRandomSkinData();

    const std::shared_ptr<OruBot::ProfileData>& PlayerProfile() const { return playerProfile; }

private:
    engine::Routine WaitForData();

    std::shared_ptr<OruBot::ProfileData> playerProfile;
    std::vector<std::shared_ptr<ShopDataZ>> cloneSkinDatas;
    std::vector<engine::Subscription> subs_;
};
