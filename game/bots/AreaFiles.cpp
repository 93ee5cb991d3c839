/*
 * Turns the areas built from the active scene's course into template files and the scene lines
 * that place them. Nothing is written to disk here; the caller gets the text to store or compare.
 */
#include "game/bots/AreaFiles.h"

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "game/bots/AreaBuilder.h"
#include "game/world/CourseGeometry.h"

namespace OruBot {

std::string AreaFolder(const std::string& world) {
    return "Prefabs/Bots/" + world;
}

AreaFiles DeriveAreaFiles(const std::string& world, std::vector<std::string>& problems) {
    AreaFiles out;
    std::string problem;
    std::optional<CourseJump> jump = LoadCourseJump(problem);
    // No jump figures means no areas: the result stays empty and the reason goes to the caller.
    if (!jump) {
        problems.push_back(problem);
        return out;
    }
    const std::vector<BuiltArea> areas = BuildAreas(*jump, problems);
    const int mask = AreaLayerMask();
    std::string instances, refs;
    for (size_t i = 0; i < areas.size(); ++i) {
        char number[24];
        // Only the file name is padded: index 3 gives Area03 but the id area3, and the references
        // below must use that same unpadded id.
        std::snprintf(number, sizeof number, "%02zu", i);
        const std::string path = AreaFolder(world) + "/Area" + number;
        out.files.emplace_back(path, AreaTemplateJson(areas[i], mask | areas[i].bakeLayers));
        if (areas[i].skip) out.notes.push_back(engine::Str("\"", areas[i].name, "\" is skipped: ", areas[i].skipReason));
        instances += engine::Str("  {\"template\": \"@", path, "\", \"id\": \"area", i, "\"},\n");
        refs += engine::Str(i ? ", " : "", "\"#area", i, "/ParkourArea\"");
    }
    out.sceneLines = instances + "and on the room chain's CheckPointManagerQv:\n  \"areas\": [" + refs + "]";
    return out;
}

}  // namespace OruBot
