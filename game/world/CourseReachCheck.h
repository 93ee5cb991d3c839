#pragma once

#include <string>

// Content check that a world's course can be played through with the single jump: every walkable
// piece is reachable from the course start, and so is the end gate's floor.
//
// A walkable piece is an active, solid collider on the `Ground` layer that is not a deadly floor
// (TrapGroundQv, DeadlyStreamQv); traps that are ground count in the state the scene starts them
// in. Each piece's top face is taken as level rectangles over x/z (a sloped top is cut into strips
// that rise at most 0.1 m each). The player gets from one rectangle to another by walking when
// they touch and the rise is within the character controller's step offset, else by a jump that
// covers, for a rise dh, BaseMoveSpeed × (v + √(v² − 2·g·dh)) / g of horizontal ground
// (v = NormalJumpForce, g = Gravity; none when dh is above the apex v² / 2g), plus the capsule's
// radius. The tuning comes from Configs/PlayerMoveConfigs, the step offset and radius from the
// character controller of the player template Prefabs/Player/Player.
//
// The course starts at the floor under the start point of the scene's first checkpoint (its
// CheckPointManagerQv's rooms[0]); the end gate is every object with an EndGateQv or the tag
// "Finish".

// Builds the scene "Scenes/<sceneName>" in a new active scene of the current runtime (the active
// scene is replaced, and an empty one is left behind) and logs each problem as one warning that
// begins "course reach: <sceneName>: ". Returns the number of problems.
int CheckCourseReach(const std::string& sceneName);

// The registered content check: CheckCourseReach for the scene of every world of the world list
// (a world's Name is its scene). Needs a current Runtime.
void RunCourseReachChecks();
