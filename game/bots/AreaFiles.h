#pragma once

#include <string>
#include <utility>
#include <vector>

namespace OruBot {

// The derived areas of one world as asset files: resource paths ("Prefabs/Bots/World0/Area00")
// with their text, and the lines the world scene needs to place them (one template instance per
// area and the room chain's "areas" list).
struct AreaFiles {
    std::vector<std::pair<std::string, std::string>> files;
    std::string sceneLines;
    std::vector<std::string> notes;  // the areas bots skip, and why
};

// Where a world's area templates live.
std::string AreaFolder(const std::string& world);

// Derives the areas of the active scene (the built world scene `world`); problems go to
// `problems`. Needs the shipped move tuning and the player template.
AreaFiles DeriveAreaFiles(const std::string& world, std::vector<std::string>& problems);

}  // namespace OruBot
