#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bots/AreaTypes.h"
#include "game/util/RandomDelayCaller.h"
#include "game/util/Singleton.h"

namespace engine {
class Template;
}
class CheckPointManagerQv;
class RoomDataZ;
class WorldDataZ;

namespace OruBot {

class NameDatas;
class ParkourBot;
class ProfileData;

// Puts bots on the course beside the player, on the persistent manager root: keeps `botCount`
// bots racing (the first ones join together when a world has loaded, a replacement after a
// random delay whenever one leaves), each placed by the next of `startConfigs` relative to the
// player's stage. It also keeps the area manager's course and the player's ranking entry in step
// with the play session: the room chain's areas when the map initialises, no areas and no bots
// while a world loads, the player's stage (the last unlocked room) after each reached room, when
// every bot re-chooses its behaviour.
class ParkourBotStarter : public KeloExtension::Singleton<ParkourBotStarter> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Spawns one bot and connects it for the stretch the next start config gives; null when
    // there is no course of two areas or more, no template or no configs (logged).
    ParkourBot* CreateBot();
    // Recycles every racing bot (no leave notice).
    void ClearBots();
    // The player's stage = the last unlocked room of the playing world.
    void UpdateProgress();
    const std::vector<engine::Ref<ParkourBot>>& Bots() const { return bots_; }
    const std::shared_ptr<ProfileData>& PlayerProfile() const { return playerProfile_; }

    std::shared_ptr<engine::Template> botTemplate;
    std::shared_ptr<NameDatas> names;
    std::vector<BotStartConfig> startConfigs;
    int botCount = 0;
    KeloExtension::RandomDelayCaller joinDelay;  // between a leave and the next join
    bool IsOn = false;

private:
    engine::Routine WaitForData();
    void OnInitMap(CheckPointManagerQv& rooms);
    void OnBotLeft(ParkourBot& bot);

    std::shared_ptr<ProfileData> playerProfile_;
    std::vector<engine::Ref<ParkourBot>> bots_;
    size_t nextConfig_ = 0;
    bool filled_ = false;  // the first crowd has joined in this world
    engine::Subscription initMap_, loadStart_, loadComplete_, reachRoom_;
};

}  // namespace OruBot
