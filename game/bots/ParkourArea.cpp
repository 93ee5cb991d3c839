/*
 * Keeps one area's navigation pieces switched on while bots are registered with it. Connect and
 * Disconnect maintain the list of bots, and both end in EnableNavmesh, which applies one flag to
 * the links, obstacles and surfaces.
 */
#include "game/bots/ParkourArea.h"

#include <algorithm>

#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavWorld.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/ParkourBot.h"

namespace OruBot {

void ParkourArea::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("alwayActive", alwayActive);
    v("FirstPointGroup", FirstPointGroup);
    v("links", links);
    v("obstacles", obstacles);
    v("surfaces", surfaces);
    v("Skip", Skip);
}

// The flush comes before the pieces are switched off. A bot that connected before Start keeps them
// on.
void ParkourArea::Start() {
    if (engine::NavWorld* world = engine::NavWorld::Current()) world->Flush();
    if (ConnectedCount() == 0) EnableNavmesh(false);
}

void ParkourArea::EnableNavmesh(bool enable) {
    const bool on = alwayActive || enable;
    for (auto& link : links)
        if (link) link->SetEnabled(on);
    for (auto& obstacle : obstacles)
        if (obstacle) obstacle->SetEnabled(on);
    for (auto& surface : surfaces)
        if (surface) surface->SetEnabled(on);
}

void ParkourArea::Connect(ParkourBot& bot) {
    if (!HasBot(bot)) connectedBots.emplace_back(&bot);
    EnableNavmesh(true);
}

// Entries whose bot is gone are erased in the same pass, so an empty list afterwards means that no
// live bot is left. With one live and one gone entry, removing the live bot switches the pieces
// off.
void ParkourArea::Disconnect(ParkourBot& bot) {
    std::erase_if(connectedBots, [&](const engine::Ref<ParkourBot>& b) { return !b || b.Get() == &bot; });
    if (connectedBots.empty()) EnableNavmesh(false);
}

bool ParkourArea::HasBot(const ParkourBot& bot) const {
    return std::any_of(connectedBots.begin(), connectedBots.end(),
                       [&](const engine::Ref<ParkourBot>& b) { return b.Get() == &bot; });
}

int ParkourArea::ConnectedCount() const {
    return static_cast<int>(
        std::count_if(connectedBots.begin(), connectedBots.end(),
                      [](const engine::Ref<ParkourBot>& b) { return static_cast<bool>(b); }));
}

}  // namespace OruBot
