/*
 * Picks the screen for a player who walks through the gate by comparing the world in play with the
 * end of the world list.
 */
#include "game/app/EndGateQv.h"

#include "engine/core/Log.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/WorldDataZ.h"

bool EndGateQv::InLastWorld() {
    auto* gameplay = GameplayManagerQv::Ins();
    auto* data = DataManagerQv::Ins();
    if (!gameplay || !gameplay->currentWorld || !data || !data->Worlds || data->Worlds->Datas.empty()) return false;
    // Compares the pointers, not the IDs, so both must refer to the same object.
    return data->Worlds->Datas.back() == gameplay->currentWorld;
}

void EndGateQv::OnPlayerEnter(PlayerQv&) {
    auto* gameplay = GameplayManagerQv::Ins();
    engine::Log::Info(std::string("end gate: ") +
                      (gameplay && gameplay->currentWorld ? gameplay->currentWorld->ID : std::string("?")));
    // In the last world an unconnected completion hook falls back to the restart screen.
    if (InLastWorld() && OpenCompleteScreen) {
        OpenCompleteScreen();
    } else if (OpenRestartScreen) {
        OpenRestartScreen();
    }
}
