#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/bots/AreaTypes.h"
#include "game/util/Singleton.h"

namespace OruBot {

class ParkourArea;

// The course as bots see it (on the persistent manager root): the ordered list of the world's
// parkour areas, numbered as stages from FirstAreaIndex, the mapping of a stage to its area and
// the stretch of stages a joining bot runs.
class ParkourAreaManager : public KeloExtension::Singleton<ParkourAreaManager> {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Numbers authored areas (a manager placed in a world scene with its own list).
    void Start() override;

    const std::vector<engine::Ref<ParkourArea>>& Areas() const { return areas; }
    int TotalArea() const { return static_cast<int>(areas.size()); }
    int LastAreaIndex() const { return FirstAreaIndex + TotalArea() - 1; }
    // stage − FirstAreaIndex clamped into the list (0 for an empty list).
    int GetNewIndex(int stage) const;
    // The area of a stage (clamped: before the first gives the first, past the last the last);
    // null for an empty list or an area that is gone.
    ParkourArea* GetArea(int stage) const;
    AreaIndex TestFullIndex() const { return {FirstAreaIndex, LastAreaIndex()}; }
    AreaIndex ClampIndex(const AreaIndex& index) const;
    // The stretch a new bot runs, placed relative to the player's stage by `config`. With two
    // areas or more the result always lies inside the course and starts before it ends, so a
    // bot never joins and leaves in the same frame.
    AreaIndex CalculateIndex(int playerStage, const BotStartConfig& config) const;

    void ClearAreas() { areas.clear(); }
    void AddArea(ParkourArea& area);
    // Takes the given list as the course (copying it) and numbers the areas.
    void SetArea(const std::vector<engine::Ref<ParkourArea>>& list);

    std::vector<engine::Ref<ParkourArea>> areas;
    int FirstAreaIndex = 0;

private:
    void Number();
};

}  // namespace OruBot
