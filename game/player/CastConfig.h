#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"

// One authored cast: where it starts and where it goes, in the caster's local axes.
class CastConfig {
public:
    void Fields(engine::FieldVisitor& v);
    // Turns LayerNames (when given) into Layer. Unknown names add nothing (logged by the engine).
    void ResolveLayers();

    int Layer = -1;                         // layer mask the cast hits
    std::vector<std::string> LayerNames;    // authored alternative to Layer, by layer name
    float Distance = 1;                     // [units]
    glm::vec3 StartOffset{0};               // caster-local
    glm::vec3 Direction{0, -1, 0};          // caster-local, need not be normalised
    engine::Color GizmosColor{1, 1, 1, 1};  // debug drawing only
};

// A cast swept with a sphere.
class SphereCastConfig : public CastConfig {
public:
    void Fields(engine::FieldVisitor& v);

    float Radius = 0.25f;  // [units]
};

// Layer mask of the named layers; unknown names add nothing.
int LayerMaskOfNames(const std::vector<std::string>& names);
