#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Where a layer's state is. normalizedTime counts passes: 2.5 is halfway through the third pass
// of a looping state (a non-looping state keeps counting past 1 while it holds its last frame).
struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0;
    float length = 0;  // seconds of the clip (0 without one)
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const { return nameHash == StringToHash(name); }
};

// Plays an AnimatorController on the transforms under its object ("Animator"). It advances at
// frame stage 7 on game time (× speed), after Update and routines, so parameters set in Update
// act in the same frame. Each frame and layer: the state's time advances, its events fire, then
// transitions are checked (any-state ones first, in order; the first that holds wins), and the
// pose of every layer is written.
//
// Events: an event fires when playback passes its time: once per pass of a looping clip (an
// event at 0 fires as each pass begins), once for a non-looping clip (an event at the clip's
// length fires on the frame that reaches the end). During a blend both states raise their
// events. Events are delivered after the pose is written, through OnAnimationEvent(name) to
// every component of the animator's object.
class Animator final : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // playback speed of every layer

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Replaces the controller; parameters and layers restart from their defaults.
    void SetController(std::shared_ptr<AnimatorController> c);

    // Parameters. An unknown name or hash is logged once and ignored (reads give 0/false).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;  // also reads triggers

    // Jumps to a state at once (layer -1: the first layer that has it), ending any blend.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    // Blends to a state over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0) {
        CrossFade(StringToHash(state), seconds, layer, normalizedTime);
    }
    void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedTime = 0);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty when not blending
    bool IsInTransition(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, int stateHash) const;

    // Advances by `dt` seconds of game time (the animation stage calls this).
    void Advance(float dt);

private:
    struct Param {
        int hash;
        AnimatorParameterType type;
        float f;
        int i;
        bool b;
    };
    struct LayerState {
        int current = 0;
        double norm = 0;  // normalised time of the current state
        int next = -1;    // blending toward this state
        double nextNorm = 0;
        float blend = 0;  // seconds into the blend
        float blendDuration = 0;
        float weight = 1;
        bool entered = false;  // the current state's first frame has run
        bool nextEntered = false;
    };
    struct PoseSample {
        Transform* t;
        ClipProperty p;
        glm::vec3 v;
        glm::quat q;
    };
    // The two motions of a blend state around its parameter, and the weight of the second.
    struct BlendPick {
        const AnimationClip* a = nullptr;
        const AnimationClip* b = nullptr;
        float f = 0;
    };

    void Reset();
    Param* FindParam(int hash, const char* what);
    const Param* FindParam(int hash) const;
    const AnimatorStateDef* State(int layer, int index) const;
    float StateSpeed(const AnimatorStateDef& s) const;
    bool ConditionsHold(const AnimatorTransitionDef& t) const;
    void ConsumeTriggers(const AnimatorTransitionDef& t);
    bool CheckTransitions(int layerIndex, double prevNorm, double norm);
    void StartTransition(int layerIndex, int target, float duration, float offset);
    void CollectEvents(const AnimationClip* clip, double prev, double now, bool first);
    void WritePose();
    const std::vector<Ref<Transform>>& Bindings(const AnimationClip& clip);
    AnimatorStateInfo Info(int layer, int index, double norm) const;
    BlendPick Pick(const AnimatorStateDef& s) const;
    double StateLength(const AnimatorStateDef& s) const;  // seconds, > 0
    void StateEvents(const AnimatorStateDef& s, double prevNorm, double norm, bool first);
    void SampleClip(const AnimationClip& clip, double norm, std::vector<PoseSample>& out);
    void SampleState(const AnimatorStateDef& s, double norm, std::vector<PoseSample>& out);

    std::vector<Param> params_;
    std::vector<LayerState> layers_;
    std::vector<std::string> pendingEvents_;
    std::unordered_map<const AnimationClip*, std::vector<Ref<Transform>>> bindings_;
    // Scratch of WritePose and SampleState, kept so that a frame allocates nothing.
    std::vector<PoseSample> poseA_, poseB_, other_;
    std::vector<bool> matched_, usedB_;
};

}  // namespace engine
