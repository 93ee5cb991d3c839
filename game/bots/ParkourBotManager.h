#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/AreaTypes.h"
#include "game/util/RandomDelayCaller.h"
#include "game/util/Singleton.h"

namespace engine {
class Template;
}

namespace OruBot {

class NameDatas;
class ParkourBot;
class ProfileData;

// The crowd of named bots around the player, on the persistent manager root. Once initialised
// and switched on it tops the crowd up to minBotNum at once (one bot a frame), then lets one
// more join whenever createDelayer fires, up to maxBotNum. Each joiner runs the stretch of
// stages that a start config (dealt without repeats) places relative to the player's stage.
// Joins above the minimum and every leave are announced through OnConnectNotify, so the race
// reads like an online lobby; GetProfiles ranks the player and the bots.
class ParkourBotManager : public KeloExtension::Singleton<ParkourBotManager> {
public:
    void Fields(engine::FieldVisitor& v) override;
    // CheckCreateBot.
    void Update() override;

    // Stores the player's ranking entry; bots may join from now on (while IsOn).
    void Initialize(std::shared_ptr<ProfileData> profile);
    // One join per call when CanCreateBot.
    void CheckCreateBot();
    // On, initialised, below maxBotNum and a course with an area; then at once below minBotNum,
    // else only when createDelayer fires (which re-arms it).
    bool CanCreateBot();
    // Spawns, connects and lists one bot; null without a template or a ParkourBot in it (logged
    // once). The bot that brings the crowd to minBotNum or above is announced.
    ParkourBot* CreateBot();
    // The stretch the next joiner runs.
    AreaIndex GetIndex();
    // The next start config of the deck (refilled from startConfigs when empty); the default
    // config when there are none.
    BotStartConfig GetRandomStartConfig();
    // Bot i of the crowd gets avoidance priority i (earlier joiners take precedence).
    void UpdateBotPriority();
    // Every bot re-chooses its behaviour against the player's stage.
    void UpdateConfigs();
    // Recycles every bot, with no leave notice.
    void ClearBots();
    // The ranking into `out` (cleared first; no allocation once it has grown): the player first,
    // then the bots in joining order, sorted stably by stage (highest first), then by the time
    // the stage was reached (earliest first). A missing player entry is left out.
    void GetProfiles(std::vector<const ProfileData*>& out) const;
    // The same order for any list of entries (stable insertion sort: the list is short, and it
    // allocates nothing).
    static void SortProfiles(std::vector<const ProfileData*>& profiles);

    bool IsOn() const { return isOn; }
    // Switching on arms createDelayer from now, so the first join above the minimum waits a
    // whole delay after the world has loaded.
    void SetOn(bool on);
    bool IsInitialized() const { return isInitialized; }
    const std::shared_ptr<ProfileData>& PlayerProfile() const { return playerProfile; }
    const std::vector<engine::Ref<ParkourBot>>& CreatedBots() const { return createdBots; }

    // Authored.
    std::shared_ptr<NameDatas> nameDatas;
    std::shared_ptr<engine::Template> botTemplate;
    int minBotNum = 0;
    int maxBotNum = 0;
    std::vector<BotStartConfig> startConfigs;
    KeloExtension::RandomDelayCaller createDelayer;  // between joins above the minimum
    bool test = false, testFull = false;  // test mode: every area, or the clamped testIndex
    AreaIndex testIndex;

    // A bot joined (true; only joins that leave the crowd at minBotNum or above) or left (false).
    static inline engine::Event<const std::string&, bool> OnConnectNotify;

private:
    void OnBotDisconnect(ParkourBot& bot);

    std::vector<engine::Ref<ParkourBot>> createdBots;
    std::shared_ptr<ProfileData> playerProfile;
    bool isInitialized = false;
    bool isOn = false;
    std::vector<BotStartConfig> configsClone;
};

}  // namespace OruBot
