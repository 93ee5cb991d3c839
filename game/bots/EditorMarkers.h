#pragma once

#include "engine/core/Behaviour.h"

namespace OruBot {

// Marks the object that holds an area's links: the area builder (AreaBuilder) derived them from
// the course geometry and writes them again on every run. No behaviour at run time.
class NM_Link_Placer : public engine::Behaviour {};

// Marks an area root the area builder wrote (waypoint groups, suicide points, links, surface):
// edit the course and run the builder again instead of editing it by hand. No behaviour at run
// time.
class AreaEditorObject : public engine::Behaviour {};

}  // namespace OruBot
