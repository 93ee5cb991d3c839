/*
 * Drives one running game: each call to Frame advances the clocks, then runs hooks, pending
 * starts, component phases, routines and rendering in a fixed order, and leaves queued destruction
 * and scene changes for the end. Components enter the phase lists through Enable and leave through
 * Disable, while activation walks the transform tree to decide which of the two applies. Callbacks
 * may create, disable or destroy objects at nearly every step, so the code re-reads flags after
 * each callback, loops by index, and keeps Ref handles that turn null when their object dies.
 * Object storage, scene root lists and the pending queues are the shared state. The facades at the
 * end forward to the current runtime.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// Set by the constructor. The Time and SceneManager functions below dereference it, so apart from
// FrameCount they need a live Runtime.
Runtime* current = nullptr;
// Matches the handle the constructor gives the first scene: nextSceneHandle_ starts at 1 and
// "DontDestroyOnLoad" is pushed first. Pushing another scene before it would break
// DontDestroyOnLoad().
constexpr uint32_t kPersistentHandle = 1;
}  // namespace

// Components taking part in one per-frame phase, sorted by (execution order, creation order).
// Changes made while the list is being run are applied when the run ends, so a component added
// during Update first updates on the next frame.
struct Runtime::PhaseOrder {
    // Both keys are set in OnComponentAdded, before Enable can put the component in a list. Each
    // added component gets a new sequence_, so two different components never tie.
    bool operator()(const Component* a, const Component* b) const {
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->sequence_ < b->sequence_;
    }
};
struct Runtime::PhaseList : Registry<Component, Runtime::PhaseOrder> {};

Runtime::Runtime()
    : update_(std::make_unique<PhaseList>()),
      fixedUpdate_(std::make_unique<PhaseList>()),
      lateUpdate_(std::make_unique<PhaseList>()) {
    if (current) Log::Error("a second Runtime was created while one exists; the newest becomes current");
    current = this;
    // The position matters as much as the handle: the rest of the code takes scenes_[0] as
    // persistent and scenes_[1] as active.
    scenes_.push_back(Scene{nextSceneHandle_++, "DontDestroyOnLoad", true, {}});
    scenes_.push_back(Scene{nextSceneHandle_++, "Untitled", false, {}});
    resources_ = std::make_unique<Resources>(*this);
}

Runtime::~Runtime() {
    // Objects go first, with their callbacks, while the services they use still exist.
    for (int i = static_cast<int>(scenes_.size()) - 1; i >= 0; --i) DestroySceneObjects(scenes_[i].handle);
    while (!objects_.empty()) DestroyImmediate(objects_.back().get());
    routines_.Clear();
    resources_.reset();
    // Services go one at a time from the back, and the slot is cleared only after the service's
    // destructor has run. If A and then B were set for one type, the slot holds A: popping B
    // leaves it alone, popping A clears it.
    while (!services_.empty()) {
        const size_t slot = services_.back().slot;
        void* ptr = services_.back().ptr.get();
        services_.pop_back();
        if (bySlot_[slot] == ptr) bySlot_[slot] = nullptr;
    }
    // An older runtime destroyed after a newer one was created must not unset the newer one.
    if (current == this) current = nullptr;
}

Runtime& Runtime::Current() { return *current; }
bool Runtime::Exists() { return current != nullptr; }

size_t Runtime::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

// --- frame -----------------------------------------------------------------------------------

void Runtime::Frame(double realDelta) {
    // A NaN, infinite or negative duration becomes 0: the frame still runs and is counted, but the
    // clocks stand still.
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    TimeState& t = time_;
    ++t.frameCount;
    // The cap applies to the delta times and game time, not to realTime. With a maxDeltaTime of
    // 0.1 and a timeScale of 0.5, a 0.4 s hitch adds 0.4 to realTime, while unscaledDeltaTime is
    // 0.1 and deltaTime 0.05.
    double unscaled = std::min(realDelta, static_cast<double>(t.maxDeltaTime));
    t.realTime += realDelta;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(unscaled * t.timeScale);
    t.gameTime += t.deltaTime;

    RunHooks(Stage::Input);
    // Starts run before the fixed steps because RunPhase skips components that have not started.
    RunPendingStarts();

    t.fixedAccumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    // Limits the catch-up work of one frame, with at least one step allowed. A maxCatchUp of 0.1
    // and a step of 0.02 give 5 steps.
    const int maxSteps = std::max(1, static_cast<int>(std::lround(t.maxCatchUp / step)));
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under a full step still count as one,
    // instead of slipping to the next frame.
    while (t.fixedAccumulator >= step - 1e-9 && steps < maxSteps) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        // During a step deltaTime holds the fixed step, so code reading Time::DeltaTime() works in
        // FixedUpdate too. The frame's own value must be put back for Update and everything later.
        float frameDelta = t.deltaTime;
        t.deltaTime = t.fixedDeltaTime;
        t.inFixedStep = true;
        RunPhase(*fixedUpdate_, &Component::FixedUpdate);
        RunHooks(Stage::FixedStep);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
        ++steps;
    }
    // Reached with a full step left only when the cap stopped the loop. Whole steps are dropped
    // and the fraction kept: with 0.25 accumulated, a step of 0.02 and 5 steps run, 0.15 remains
    // and becomes about 0.01.
    if (t.fixedAccumulator >= step) t.fixedAccumulator = std::fmod(t.fixedAccumulator, step);

    RunHooks(Stage::UiEvents);
    // A second pass, so components enabled by the fixed steps or UI handlers get Start before this
    // frame's Update.
    RunPendingStarts();
    RunPhase(*update_, &Component::Update);
    resources_->ProcessPending();
    routines_.ResumeReady(t.frameCount, t.gameTime, t.realTime);
    RunHooks(Stage::Tweens);
    RunHooks(Stage::Animation);
    RunPhase(*lateUpdate_, &Component::LateUpdate);
    RunHooks(Stage::LateUpdate);
    RunHooks(Stage::Render);

    // Objects passed to Destroy earlier in the frame have still had their LateUpdate and
    // rendering; they go here, before any scene change.
    ProcessDestroyQueue();
    if (!pendingScenes_.empty()) {
        // Taken out of the member first, so a load requested while a scene is being replaced waits
        // for the next frame instead of changing the list under the loop.
        auto pending = std::move(pendingScenes_);
        pendingScenes_.clear();
        for (auto& p : pending) ReplaceScene(p);
    }
    // Comes after ResumeReady and the destruction above, so routines stopped by either are freed
    // in the same frame.
    routines_.Collect();
    RunHooks(Stage::EndOfFrame);
}

void Runtime::Frames(int n, double step) {
    for (int i = 0; i < n; ++i) Frame(step);
}

int Runtime::AddStageHook(Stage stage, int order, std::function<void()> fn) {
    auto& list = hooks_[static_cast<int>(stage)];
    int id = nextHookId_++;
    Hook hook{id, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // upper_bound places a new hook behind those of equal order, so equal orders run in the order
    // they were added.
    auto it = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
    list.insert(it, std::move(hook));
    return id;
}

void Runtime::RemoveStageHook(int id) {
    // Ids are unique across stages, so every list is searched; an unknown id changes nothing.
    for (auto& list : hooks_) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(Stage stage) {
    auto& list = hooks_[static_cast<int>(stage)];
    // Goes by index and re-reads the size, because a hook that adds or removes hooks can move the
    // list's storage and leave an iterator dangling.
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<std::function<void()>> fn = list[i].fn;  // a hook may remove hooks; no copy
        (*fn)();
    }
}

void Runtime::SetShuffleStartOrder(bool shuffle, uint64_t seed) {
    shuffleStarts_ = shuffle;
    startRandom_.Seed(seed);
}

void Runtime::RunPendingStarts() {
    // Start may enable further components, which land in pendingStarts_ again. The loop repeats
    // until none are left, so they start within this same call, in a later batch.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        if (shuffleStarts_) {
            // A Fisher-Yates shuffle from the back: for three entries, index 2 is swapped with one
            // of 0..2, then index 1 with one of 0..1.
            for (size_t i = batch.size(); i > 1; --i) {
                size_t j = static_cast<size_t>(startRandom_.Next() % i);
                std::swap(batch[i - 1], batch[j]);
            }
        }
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped for being disabled can be queued
            // again by its next Enable.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;  // a disabled component starts when re-enabled
            // Set before the call, so a component that disables and re-enables itself inside Start
            // is not queued a second time.
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::RunPhase(PhaseList& list, void (Component::*hook)()) {
    list.ForEach([hook](Component& c) {
        // A component enabled during Update may already be in the lateUpdate_ list, but it has not
        // started, so its first LateUpdate waits for the next frame.
        if (c.started_) (c.*hook)();
    });
}

// --- lifecycle -------------------------------------------------------------------------------

void Runtime::Enable(Component& c) {
    // OnEnable comes last, when the flag, the phase lists and the start queue are all set. A
    // component that disables itself in OnEnable is then fully undone by Disable.
    c.live_ = true;
    if (c.phaseMask_ & kPhaseUpdate) update_->Add(&c);
    if (c.phaseMask_ & kPhaseFixedUpdate) fixedUpdate_->Add(&c);
    if (c.phaseMask_ & kPhaseLateUpdate) lateUpdate_->Add(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
    c.OnEnable();
}

void Runtime::Disable(Component& c) {
    // The flag drops before OnDisable runs, so a nested change of state does not disable it twice.
    // started_ is kept: enabling again does not repeat Start.
    c.live_ = false;
    if (c.phaseMask_ & kPhaseUpdate) update_->Remove(&c);
    if (c.phaseMask_ & kPhaseFixedUpdate) fixedUpdate_->Remove(&c);
    if (c.phaseMask_ & kPhaseLateUpdate) lateUpdate_->Remove(&c);
    c.OnDisable();
}

void Runtime::OnComponentAdded(Component& c) {
    c.sequence_ = nextSequence_++;
    c.order_ = c.ExecutionOrder();
    GameObject& go = *c.owner_;
    // On an object that is unfinished or inactive, Awake is put off; Activate calls it when the
    // object first becomes active.
    if (!go.created_ || !go.activeInHierarchy_ || go.destroying_) return;
    c.awoken_ = true;
    c.Awake();
    // Every condition is tested after Awake, which may have disabled or destroyed the component,
    // deactivated the object, or already caused an Enable by toggling the component.
    if (c.enabled_ && !c.live_ && !c.destroying_ && go.activeInHierarchy_) Enable(c);
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    GameObject& go = *c.owner_;
    // Before Awake a toggle only changes the flag, which Activate or OnComponentAdded reads later.
    if (!go.created_ || c.destroying_ || !c.awoken_) return;
    if (c.enabled_ && !c.live_ && go.activeInHierarchy_) {
        Enable(c);
    } else if (!c.enabled_ && c.live_) {
        Disable(c);
    }
}

void Runtime::PropagateActive(GameObject& go, bool parentActive) {
    if (!go.created_) return;
    bool now = parentActive && go.activeSelf_ && !go.destroying_;
    // No change here means none below, as a child's state depends on its parent's and its own
    // flag. This early return is why FinishCreation resets the flags first.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    if (now) {
        Activate(go);
    } else {
        Deactivate(go);
    }
    // Copied because the children's callbacks may change the list. The loop then passes the
    // current flag rather than `now`, since a callback may have switched this object again.
    std::vector<Transform*> children = go.transform_->Children();
    for (Transform* child : children) PropagateActive(child->GetGameObject(), go.activeInHierarchy_);
}

void Runtime::Activate(GameObject& go) {
    // The size is re-read, as Awake may add components. Those are woken and enabled by
    // OnComponentAdded at once, so this loop finds them awoken and live and leaves them be. It
    // stops when a callback deactivates the object.
    for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
        Component& c = *go.components_[i];
        if (c.destroying_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.live_ && !c.destroying_ && go.activeInHierarchy_) Enable(c);
    }
}

void Runtime::Deactivate(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.live_) Disable(c);
        // Done for disabled components too: Disable does not stop routines, so one may still be
        // running.
        routines_.StopAll(&c);
    }
}

void Runtime::OnActiveChanged(GameObject& go) {
    Transform* parent = go.transform_->Parent();
    // A root counts as having an active parent.
    PropagateActive(go, parent ? parent->GetGameObject().activeInHierarchy_ : true);
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent, bool deferLifecycle) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    // objects_ and objectList_ run in parallel, and storeIndex_ is the object's place in both;
    // FreeObject relies on it.
    go.storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    objectList_.push_back(&go);
    go.sceneHandle_ = scenes_[1].handle;
    go.transform_ = go.AddComponent<Transform>();
    if (parent) {
        go.transform_->SetParent(parent, false);
    } else {
        scenes_[1].roots.push_back(&go);
    }
    if (!deferLifecycle) FinishCreation(go);
    return go;
}

// The whole tree is marked created and inactive before any callback runs. PropagateActive skips
// objects not yet created and those whose state does not change, so without this pass parts of the
// tree would never wake.
void Runtime::FinishCreation(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->created_ = true;
        go->activeInHierarchy_ = false;
        for (Transform* child : go->transform_->Children()) stack.push_back(&child->GetGameObject());
    }
    Transform* parent = root.transform_->Parent();
    PropagateActive(root, parent ? parent->GetGameObject().activeInHierarchy_ : true);
}

void Runtime::OnRootChanged(GameObject& go, Transform*) {
    // The object may be listed in either scene, or in none if it was a child, so all lists are
    // cleared of it first.
    for (Scene& s : scenes_) std::erase(s.roots, &go);
    Transform* parent = go.transform_->Parent();
    if (!parent) {
        SceneOf(go.sceneHandle_).roots.push_back(&go);
    } else {
        // A new child takes over the scene of its new root, along with its whole subtree.
        uint32_t handle = parent->Root().GetGameObject().sceneHandle_;
        std::vector<GameObject*> stack{&go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->sceneHandle_ = handle;
            for (Transform* child : g->transform_->Children()) stack.push_back(&child->GetGameObject());
        }
    }
    if (go.created_) PropagateActive(go, parent ? parent->GetGameObject().activeInHierarchy_ : true);
}

// The index counts within the object's own scene; an object that is not a root gives 0.
int Runtime::RootIndexOf(const GameObject& go) const {
    for (const Scene& s : scenes_) {
        auto it = std::find(s.roots.begin(), s.roots.end(), &go);
        if (it != s.roots.end()) return static_cast<int>(it - s.roots.begin());
    }
    return 0;
}

void Runtime::SetRootIndex(GameObject& go, int index) {
    for (Scene& s : scenes_) {
        auto it = std::find(s.roots.begin(), s.roots.end(), &go);
        if (it == s.roots.end()) continue;
        s.roots.erase(it);
        // Clamped after the erase, when the list is one shorter. Moving A to 2 in A, B, C leaves
        // B, C, limits the index to 0..2 and gives B, C, A; 99 gives the same.
        index = std::clamp(index, 0, static_cast<int>(s.roots.size()));
        s.roots.insert(s.roots.begin() + index, &go);
        return;
    }
}

// --- destruction -----------------------------------------------------------------------------

void Runtime::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying_) return;
        // Marked at once, so a second Destroy is ignored and the Find functions skip the object
        // while it waits. A component is not marked here, because DestroyComponentNow returns
        // early for one already marked.
        go->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("a Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
    }
    destroyQueue_.emplace_back(object);
}

void Runtime::ProcessDestroyQueue() {
    // OnDestroy may queue more objects, which go in the next round. After 16 rounds the rest waits
    // for the next frame, so callbacks that keep queueing cannot hang this one.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            if (Object* o = ref.Get()) DestroyImmediate(o);
        }
    }
}

void Runtime::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(object);
    if (!go) return;

    // Destruction goes in passes over the whole subtree, listed parents before children:
    // deactivate everything, call OnDestroy everywhere, then free. OnDestroy can thus still reach
    // other objects of the tree. Refs are checked in each pass because a callback may have freed
    // one already.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        g->destroying_ = true;
        for (Transform* child : g->transform_->Children()) stack.push_back(&child->GetGameObject());
    }
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& r : refs) {
        if (GameObject* g = r.Get()) {
            // Cleared before Deactivate, so a component toggled in OnDisable is not enabled again.
            g->activeInHierarchy_ = false;
            Deactivate(*g);
        }
    }
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            c.destroying_ = true;
            // A component that never had Awake gets no OnDestroy.
            if (c.awoken_) c.OnDestroy();
        }
    }
    // Free leaves first so each transform can still detach from its living parent.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        if (GameObject* g = it->Get()) FreeObject(*g);
    }
}

void Runtime::FreeObject(GameObject& go) {
    for (Transform* child : std::vector<Transform*>(go.transform_->Children())) {
        child->SetParent(nullptr, true);  // a survivor reparented during callbacks
    }
    for (Scene& s : scenes_) std::erase(s.roots, &go);
    // Catches routines started by callbacks after Deactivate had stopped the earlier ones.
    for (auto& c : go.components_) routines_.StopAll(c.get());
    size_t index = go.storeIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap, so removal needs no shifting: freeing index 1 of 4 moves the
    // object at 3 to 1 and updates its storeIndex_. AllObjects is therefore not in creation order
    // once something has been freed.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storeIndex_ = index;
        objectList_[index] = objects_[index].get();
    }
    objects_.pop_back();
    objectList_.pop_back();
    // The object dies only after both lists are consistent again, in case its destructor leads
    // back here.
    owned.reset();
}

void Runtime::DestroyComponentNow(Component& c) {
    // An object cannot be without its transform, so this destroys the whole object.
    if (dynamic_cast<Transform*>(&c)) {
        DestroyImmediate(c.owner_);
        return;
    }
    // Stops a nested call from OnDisable or OnDestroy from running the callbacks twice.
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.live_) Disable(c);
    routines_.StopAll(&c);
    if (c.awoken_) c.OnDestroy();
    auto& list = c.owner_->components_;
    // Looked up only now, since the callbacks may have changed the list. The erase frees the
    // component, so `c` must not be used after it.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// --- finding ---------------------------------------------------------------------------------

GameObject* Runtime::FindByName(std::string_view name) const {
    // A linear search; among objects of the same name the first in storage order wins.
    for (GameObject* go : objectList_) {
        if (go->activeInHierarchy_ && !go->destroying_ && go->name_ == name) return go;
    }
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    for (GameObject* go : objectList_) {
        if (go->activeInHierarchy_ && !go->destroying_ && go->tag_ == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* go : objectList_) {
        if (go->activeInHierarchy_ && !go->destroying_ && go->tag_ == tag) out.push_back(go);
    }
    return out;
}

// --- scenes ----------------------------------------------------------------------------------

Scene& Runtime::SceneOf(uint32_t handle) {
    for (Scene& s : scenes_) {
        if (s.handle == handle) return s;
    }
    // An object whose scene has been replaced falls back to the active one, whereas FindScene
    // returns null for such a handle.
    return scenes_[1];
}

Scene* Runtime::FindScene(uint32_t handle) {
    for (Scene& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

const Scene& Runtime::ActiveScene() const { return scenes_[1]; }
const Scene& Runtime::PersistentScene() const { return scenes_[0]; }

void Runtime::DontDestroyOnLoad(GameObject& object) {
    // Works on the whole tree: called on a child, it moves the child's root and everything under
    // it.
    GameObject& root = object.transform_->Root().GetGameObject();
    if (root.sceneHandle_ == kPersistentHandle) return;
    for (Scene& s : scenes_) std::erase(s.roots, &root);
    scenes_[0].roots.push_back(&root);
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->sceneHandle_ = kPersistentHandle;
        for (Transform* child : g->transform_->Children()) stack.push_back(&child->GetGameObject());
    }
}

AsyncOperation Runtime::LoadSceneAsync(const std::string& name) {
    AsyncOperation op;
    // Only queues the request; the current scene stays in place until the end of a frame.
    pendingScenes_.push_back({name, op});
    return op;
}

void Runtime::DestroySceneObjects(uint32_t handle) {
    // Held as Refs in a copy, because each destruction removes entries from the root list and a
    // callback may destroy another root.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : SceneOf(handle).roots) roots.emplace_back(go);
    for (auto& r : roots) {
        if (GameObject* go = r.Get()) DestroyImmediate(go);
    }
}

void Runtime::NewScene(const std::string& name) {
    DestroySceneObjects(scenes_[1].handle);
    // The new scene gets a fresh handle, so an old handle does not match it.
    scenes_[1] = Scene{nextSceneHandle_++, name, false, {}};
}

void Runtime::ReplaceScene(PendingScene& pending) {
    // Checked before anything is destroyed, so an unknown name leaves the current scene whole. The
    // operation is completed in this case too.
    if (!resources_->SceneExists(pending.name)) {
        Log::Error(Str("scene '", pending.name, "' not found; staying in '", scenes_[1].name, "'"));
        pending.operation.Complete(true);
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    auto t0 = Clock::now();
    NewScene(pending.name);
    auto t1 = Clock::now();
    resources_->InstantiateScene(pending.name);
    auto t2 = Clock::now();
    // Handlers see the scene already instantiated, and the operation completes only after they
    // have returned.
    onSceneLoaded_.Raise(scenes_[1]);
    auto t3 = Clock::now();
    Log::Info(Str("scene '", pending.name, "': old scene gone in ", ms(t0, t1), " ms, built in ", ms(t1, t2),
                  " ms, loaded handlers ", ms(t2, t3), " ms"));
    pending.operation.Complete();
}

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // A snapshot: handlers may create or destroy objects.
    std::vector<Ref<Component>> live;
    for (GameObject* go : objectList_) {
        for (auto& c : go->components_) {
            if (c->live_) live.emplace_back(c.get());
        }
    }
    // A component destroyed by an earlier handler is skipped; one merely disabled since the
    // snapshot is still called, as live_ is not tested again.
    for (auto& r : live) {
        if (Component* c = r.Get()) fn(*c);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// --- static facades --------------------------------------------------------------------------

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}
const Scene& SceneManager::ActiveScene() { return Runtime::Current().ActiveScene(); }
void SceneManager::DontDestroyOnLoad(GameObject& object) { Runtime::Current().DontDestroyOnLoad(object); }
Event<const Scene&>& SceneManager::OnSceneLoaded() { return Runtime::Current().OnSceneLoaded(); }

RoutineScheduler* RoutineScheduler::Current() { return current ? &current->Routines() : nullptr; }

float Time::DeltaTime() { return current->Clock().deltaTime; }
// The float form loses precision as the game runs: near 100000 s neighbouring values are about
// 0.008 s apart. GameTimeD keeps the full value.
float Time::GameTime() { return static_cast<float>(current->Clock().gameTime); }
double Time::GameTimeD() { return current->Clock().gameTime; }
float Time::UnscaledDeltaTime() { return current->Clock().unscaledDeltaTime; }
float Time::RealTime() { return static_cast<float>(current->Clock().realTime); }
double Time::RealTimeD() { return current->Clock().realTime; }
float Time::FixedDeltaTime() { return current->Clock().fixedDeltaTime; }
float Time::FixedTime() { return static_cast<float>(current->Clock().fixedTime); }
float Time::TimeScale() { return current->Clock().timeScale; }
// A negative scale becomes 0, which holds game time still while real time goes on. Frame computes
// deltaTime at its start, so a change shows from the next frame.
void Time::SetTimeScale(float scale) { current->Clock().timeScale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return current ? current->Clock().frameCount : 0; }
bool Time::InFixedStep() { return current->Clock().inFixedStep; }

}  // namespace engine
