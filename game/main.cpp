#include "engine/platform/Application.h"
#include "game/GameModule.h"

int main(int argc, char** argv) {
    engine::Application app;
    return app.Run(argc, argv, game::RegisterGame);
}
