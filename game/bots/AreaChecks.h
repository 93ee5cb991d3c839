#pragma once

// The content check "parkour areas", for every world scene with parkour areas: each area's
// waypoint graph is acyclic and every group leads to an exit; every point lies within 0.5 m of
// the navigation mesh and can be reached from the area's entry; every suicide point lies within
// 2 m of reachable mesh; every link of the scene belongs to an area and spans a jump the player
// makes; the areas are those the area builder derives from the course (a re-laid room needs a
// run of parkour-bot-areas). Also: the bot template has behaviour configs, every name list has
// names and the bot starter has start configs. Each problem is one warning beginning
// "parkour areas: ".
namespace OruBot {
void RunParkourAreaChecks();
}  // namespace OruBot
