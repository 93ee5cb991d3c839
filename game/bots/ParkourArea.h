#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshLink;
class NavMeshObstacle;
class NavMeshSurface;
}  // namespace engine

namespace OruBot {

class AreaPointGroup;
class ParkourBot;

// One stretch of the course that bots run through (as a rule one room): its own navigation
// pieces (surfaces, links, obstacles), switched on only while a bot runs in or heads into it,
// and the entry of its waypoint graph.
class ParkourArea : public engine::Behaviour {
public:
    static constexpr const char* SuicideGroupName = "SuicidePoints";
    static constexpr const char* AreaPointGroupName = "AreaPointGroup";

    void Fields(engine::FieldVisitor& v) override;
    // Bakes the area's surfaces now (behind the loading screen, so a bot joining later does not
    // stall a frame), then switches the pieces off unless alwayActive.
    void Start() override;

    // Enabled flag of every link, obstacle and surface = alwayActive || enable.
    void EnableNavmesh(bool enable);
    // Adds the bot (once) and switches the pieces on.
    void Connect(ParkourBot& bot);
    // Removes every occurrence of the bot; the pieces go off when no live bot is left.
    void Disconnect(ParkourBot& bot);
    bool HasBot(const ParkourBot& bot) const;
    // Live bots connected (gone ones do not count).
    int ConnectedCount() const;

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    bool alwayActive = false;
    engine::Ref<AreaPointGroup> FirstPointGroup;
    std::vector<engine::Ref<engine::NavMeshLink>> links;
    std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles;
    std::vector<engine::Ref<engine::NavMeshSurface>> surfaces;
    bool Skip = false;  // bots are moved on to the next area
    // Held weakly: a bot recycled or destroyed elsewhere never leaves a dangling entry.
    std::vector<engine::Ref<ParkourBot>> connectedBots;

private:
    int index_ = 0;
};

}  // namespace OruBot
