/*
 * Keeps a crowd of bots racing and ranks it together with the player. Update lets at most one bot
 * join a frame: it is spawned from the pool, given the player's entry and the name pool, listed,
 * and connected to a stretch of stages. A leaving bot reports back through the callback set at its
 * spawn, which takes it off the list and restarts the join delay. Update adds nobody until both
 * Initialize and SetOn(true) have been called, in either order.
 */
#include "game/bots/ParkourBotManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBot.h"
#include "game/bots/ProfileData.h"
#include "game/util/ListExtension.h"
#include "game/util/PoolObjects.h"

namespace OruBot {

void ParkourBotManager::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("NameDatas", nameDatas);
    v("botTemplate", botTemplate);
    v("minBotNum", minBotNum);
    v("maxBotNum", maxBotNum);
    v("startConfigs", startConfigs);
    v("createDelayer", createDelayer);
    v("test", test);
    v("testFull", testFull);
    v("testIndex", testIndex);
}

void ParkourBotManager::Update() {
    CheckCreateBot();
}

void ParkourBotManager::Initialize(std::shared_ptr<ProfileData> profile) {
    playerProfile = std::move(profile);
    isInitialized = true;
}

void ParkourBotManager::SetOn(bool on) {
    // Only the change from off to on re-arms the delay, so a repeated SetOn(true) does not push a
    // pending join further away.
    if (on && !isOn) createDelayer.ReArm();
    isOn = on;
}

void ParkourBotManager::CheckCreateBot() {
    if (CanCreateBot()) CreateBot();
}

bool ParkourBotManager::CanCreateBot() {
    const int count = static_cast<int>(createdBots.size());
    if (!isOn || !isInitialized || count >= maxBotNum) return false;
    // A course of one area would have every bot leave as it joins, and join again the next
    // frame: a flood of notices. Bots need two areas at least.
    ParkourAreaManager* areas = ParkourAreaManager::Ins();
    if (!areas || areas->TotalArea() < 2) return false;
    if (count < minBotNum) return true;
    // Asked last, because a call that fires also re-arms the delayer. With minBotNum 3 and
    // maxBotNum 5, counts 0 to 2 join at once, 3 and 4 wait here, and 5 was refused above.
    return createDelayer.Call();
}

ParkourBot* ParkourBotManager::CreateBot() {
    auto* pool = KeloExtension::PoolObjects::Ins();
    ParkourBot* bot = pool && botTemplate ? pool->Spawn<ParkourBot>(botTemplate, &GetTransform()) : nullptr;
    if (!bot) {
        engine::Log::WarningOnce("bot-manager-template",
                                 "ParkourBotManager: botTemplate is missing or has no ParkourBot; no bot joins");
        return nullptr;
    }
    bot->playerProfile = playerProfile;
    bot->names = nameDatas;
    bot->OnDisconnect = [this](ParkourBot& left) { OnBotDisconnect(left); };
    // Listed before Connect, so that OnBotDisconnect finds the bot even if it leaves while
    // joining, and so that its list index can serve as its priority.
    createdBots.emplace_back(bot);
    UpdateBotPriority();
    bot->Connect(GetIndex(), test);
    // The ref is taken before the listeners run: if one of them destroys the bot, the caller gets
    // null and not a dangling pointer.
    engine::Ref<ParkourBot> joined(bot);
    if (static_cast<int>(createdBots.size()) >= minBotNum) OnConnectNotify.Raise(bot->Profile.Name, true);
    return joined.Get();
}

AreaIndex ParkourBotManager::GetIndex() {
    ParkourAreaManager* areas = ParkourAreaManager::Ins();
    if (!areas) return {};
    if (test) return testFull ? areas->TestFullIndex() : areas->ClampIndex(testIndex);
    const int stage = playerProfile ? playerProfile->Stage() : 0;
    return areas->CalculateIndex(stage, GetRandomStartConfig());
}

BotStartConfig ParkourBotManager::GetRandomStartConfig() {
    return KeloExtension::DealRandomElement(configsClone, startConfigs).value_or(BotStartConfig{});
}

void ParkourBotManager::UpdateBotPriority() {
    // A leave does not renumber the rest. If bot 1 of 0 to 3 goes, the others keep 0, 2 and 3
    // until the next join makes them 0, 1 and 2 and gives the joiner 3.
    for (size_t i = 0; i < createdBots.size(); ++i)
        if (ParkourBot* bot = createdBots[i].Get()) bot->SetPriority(static_cast<int>(i));
}

void ParkourBotManager::UpdateConfigs() {
    for (auto& bot : createdBots)
        if (bot) bot->UpdateConfigs();
}

void ParkourBotManager::ClearBots() {
    // The list is emptied first: a bot's recycling must not find itself in a list being walked.
    std::vector<engine::Ref<ParkourBot>> bots;
    bots.swap(createdBots);
    for (auto& bot : bots)
        if (bot) bot->Recycle();
}

void ParkourBotManager::OnBotDisconnect(ParkourBot& bot) {
    // Erased before the notice, so a listener that asks for the ranking sees the crowd without
    // this bot. Refs whose bot is gone are dropped along with it.
    std::erase_if(createdBots, [&](const engine::Ref<ParkourBot>& b) { return !b || b.Get() == &bot; });
    OnConnectNotify.Raise(bot.Profile.Name, false);
    createDelayer.ReArm();  // the next join above the minimum waits a whole delay from now
}

void ParkourBotManager::GetProfiles(std::vector<const ProfileData*>& out) const {
    out.clear();
    if (playerProfile) out.push_back(playerProfile.get());
    // The entries live inside the bots, so the pointers in the list must not be kept beyond the
    // life of their bots.
    for (const auto& bot : createdBots)
        if (const ParkourBot* b = bot.Get(); b && !b->IsInPool()) out.push_back(&b->Profile);
    SortProfiles(out);
}

void ParkourBotManager::SortProfiles(std::vector<const ProfileData*>& profiles) {
    // Before = higher stage, or the same stage reached earlier; full ties keep the list order.
    auto before = [](const ProfileData* a, const ProfileData* b) {
        if (a->Stage() != b->Stage()) return a->Stage() > b->Stage();
        return a->LastTimeUpdate < b->LastTimeUpdate;
    };
    // Stages 2, 5, 2 reached at 10 s, 30 s and 4 s: the 5 moves to the front, then the 2 from 4 s
    // passes the 2 from 10 s. The comparison is strict, so full ties never pass each other.
    for (size_t i = 1; i < profiles.size(); ++i) {
        const ProfileData* p = profiles[i];
        size_t j = i;
        for (; j > 0 && before(p, profiles[j - 1]); --j) profiles[j] = profiles[j - 1];
        profiles[j] = p;
    }
}

}  // namespace OruBot
