#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

// Wall climbing tuning, part of the movement tuning. Lengths in units, relative to the player's
// root (between its feet) and its graphic's facing. A ledge is grabbed when both hand probes,
// cast straight down from RaycastHeight above the feet and RaycastZ ahead of the capsule, find
// a top within RaycastDistance that is flatter than AngleThreshold and has room for the capsule.
struct ClimbConfig {
    int Layer = 0;                        // climbable geometry (probes and the room test)
    std::vector<std::string> LayerNames;  // authored alternative to Layer
    float RaycastHeight = 2;
    float RaycastZ = 0.3f;
    float RaycastDistance = 1.2f;
    float RaycastRadius = 0.1f;
    float HandDistance = 0.25f;  // each hand probe's distance to the side of the centre
    float ClimbStep = 0.35f;     // farthest the hanging point may be from the ledge point, across
    float BeginOffset = 1.4f;    // how far below the ledge top the hands-up body hangs
    float TimeDo = 0.5f;         // [s] the pull over the edge
    float AngleThreshold = 40;   // [degrees from level] steepest top still grabbed
    engine::Ease DoEase = engine::Ease::OutQuad;

    void Fields(engine::FieldVisitor& v) {
        v("Layer", Layer);
        v("LayerNames", LayerNames);
        v("RaycastHeight", RaycastHeight);
        v("RaycastZ", RaycastZ);
        v("RaycastDistance", RaycastDistance);
        v("RaycastRadius", RaycastRadius);
        v("HandDistance", HandDistance);
        v("ClimbStep", ClimbStep);
        v("BeginOffset", BeginOffset);
        v("TimeDo", TimeDo);
        v("AngleThreshold", AngleThreshold);
        v("DoEase", DoEase);
    }
};
