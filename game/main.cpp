/*
 * Sets up the console command and the start hook, then hands control to Run together with the
 * function that registers the game.
 */
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsDump.h"
#include "game/GameModule.h"
#include "game/app/GameStart.h"

int main(int argc, char** argv) {
    engine::Application app;
    app.AddCommand("analytics dump", [](engine::Application& a) { return engine::AnalyticsDumpCommand(a.DataDir()); });
    app.SetStartHook(KeloExtension::GameStart::OnGameStart);
    return app.Run(argc, argv, game::RegisterGame);
}
