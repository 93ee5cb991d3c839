#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// If / IfNot: a bool or trigger is set / not set. Greater, Less: float or int against the
// threshold. Equals, NotEqual: int against the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// The hash the animator uses for parameter and state names (32-bit FNV-1a, as an int).
int StringToHash(std::string_view name);

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved at load
    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

// A transition to state `to`: taken when every condition holds and, with hasExitTime, once the
// source state's normalised time has reached exitTime (for a looping state below 1: each time a
// pass crosses it). The blend lasts `duration` seconds; the target starts at normalised `offset`.
// Triggers used by the conditions are consumed when it is taken.
struct AnimatorTransitionDef {
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.1f;
    float offset = 0;
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
    int target = -1;  // state index in the layer, resolved at load
    void Fields(FieldVisitor& v) {
        v("to", to);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("duration", duration);
        v("offset", offset);
        v("canTransitionToSelf", canTransitionToSelf);
        v("conditions", conditions);
    }
};

// One clip of a blend state, placed at `threshold` on the blend parameter's axis.
struct BlendMotion {
    std::shared_ptr<AnimationClip> clip;
    float threshold = 0;
    void Fields(FieldVisitor& v) {
        v("clip", clip);
        v("threshold", threshold);
    }
};

// A state plays `clip`, or, with `motions`, blends the two motions whose thresholds surround
// the float parameter `blendParameter` (clamped at the ends). All motions of a blend share one
// normalised time; the state's length is the weighted length of the two; only the motion with
// the larger weight raises events.
struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty (a state that holds the pose)
    float speed = 1;
    std::string speedParameter;  // optional float parameter multiplying `speed`
    std::string blendParameter;
    std::vector<BlendMotion> motions;
    std::vector<AnimatorTransitionDef> transitions;
    int nameHash = 0;
    int speedParameterIndex = -1;
    int blendParameterIndex = -1;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("blendParameter", blendParameter);
        v("motions", motions);
        v("transitions", transitions);
    }
};

// Layers are applied in order; a layer above the first blends its curves over the result below
// by its weight (0..1).
struct AnimatorLayerDef {
    std::string name;
    float weight = 1;
    std::string defaultState;  // "" = the first state
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> anyStateTransitions;  // checked before the state's own
    int defaultIndex = 0;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("weight", weight);
        v("defaultState", defaultState);
        v("states", states);
        v("anyStateTransitions", anyStateTransitions);
    }
};

// An animator controller asset ("AnimatorController"): parameters, layers, states and
// transitions. Names are resolved when it loads; unknown names are reported with the file.
class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;
    // Resolves names to indices (call after building a controller in code).
    void Resolve();
    int FindParameter(int hash) const;
    int FindState(int layer, int hash) const;
};

}  // namespace engine

ENGINE_ENUM(engine::AnimatorParameterType, {"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3});
ENGINE_ENUM(engine::ConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4},
            {"NotEqual", 5});
