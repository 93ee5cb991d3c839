#pragma once

#include <functional>
#include <string>
#include <vector>

// Building world scenes for content checks.

// The scene of every world of the world list (a world's Name), in list order; empty without a
// readable list (the data checks report that).
std::vector<std::string> WorldSceneNames();

// Builds "Scenes/<sceneName>" in a new active scene of the current runtime, runs `fn` on it and
// leaves an empty scene behind. False (and `fn` not run) when the scene cannot be built.
bool WithBuiltScene(const std::string& sceneName, const std::function<void()>& fn);

// WithBuiltScene for every world scene; scenes that cannot be built are skipped (the course
// check reports them).
void ForEachWorldScene(const std::function<void(const std::string& sceneName)>& fn);
