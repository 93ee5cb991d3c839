#include "game/bots/ParkourAreaManager.h"

#include <algorithm>

#include "game/bots/ParkourArea.h"

namespace OruBot {

void ParkourAreaManager::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("areas", areas);
    v("FirstAreaIndex", FirstAreaIndex);
}

void ParkourAreaManager::Start() {
    Number();
}

int ParkourAreaManager::GetNewIndex(int stage) const {
    if (areas.empty()) return 0;
    return std::clamp(stage - FirstAreaIndex, 0, TotalArea() - 1);
}

ParkourArea* ParkourAreaManager::GetArea(int stage) const {
    if (areas.empty()) return nullptr;
    return areas[static_cast<size_t>(GetNewIndex(stage))].Get();
}

AreaIndex ParkourAreaManager::ClampIndex(const AreaIndex& index) const {
    return {std::max(FirstAreaIndex, index.Start), std::min(index.End, LastAreaIndex())};
}

AreaIndex ParkourAreaManager::CalculateIndex(int playerStage, const BotStartConfig& config) const {
    const int first = FirstAreaIndex, last = LastAreaIndex();
    int start = playerStage + config.StageOffset;
    int end;
    if (start > first) {
        end = start + std::min(config.TotalStage, last);
    } else {
        start = first + config.MinStage;
        end = start + config.TotalStage;
    }
    if (end > last) {
        end = last;
        start = last + config.StageOffset - config.TotalStage;
    }
    // The steps above can leave the course or put the start at or past the end (an offset at
    // least the stage count near the last area, a large minimum stage): keep the stretch inside
    // and at least one stage long.
    if (last <= first) return {first, first};
    start = std::clamp(start, first, last - 1);
    end = std::clamp(end, start + 1, last);
    return {start, end};
}

void ParkourAreaManager::AddArea(ParkourArea& area) {
    areas.emplace_back(&area);
    area.SetIndex(TotalArea() - 1);
}

void ParkourAreaManager::SetArea(const std::vector<engine::Ref<ParkourArea>>& list) {
    areas = list;
    Number();
}

void ParkourAreaManager::Number() {
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i]) areas[i]->SetIndex(static_cast<int>(i));
}

}  // namespace OruBot
