#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Resources;

// Points in the frame where engine modules run their own work, in frame order.
enum class Stage {
    Input,       // 1. platform events, input state
    FixedStep,   // 2. once per fixed step, after the components' FixedUpdate (tweens, physics)
    UiEvents,    // 3. pointer routing
    Tweens,      // 6. after Update (4) and routines (5)
    Animation,   // 7.
    LateUpdate,  // 8. after the components' LateUpdate (camera brain)
    Render,      // 9. UI layout and drawing
    EndOfFrame,  // 10. after deferred destroys (input flags, saving)
    Count
};

// One running game: the objects and scenes, the clocks, the routines and the frame loop.
// There is one current Runtime at a time (tests create and destroy them freely).
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; only valid while one exists.
    static Runtime& Current();
    static bool Exists();

    // Runs one frame whose real duration was `realDeltaSeconds`.
    void Frame(double realDeltaSeconds);
    // Runs n frames of `step` seconds each (tests and headless runs).
    void Frames(int n, double step = 1.0 / 60.0);

    TimeState& Clock() { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    Resources& GetResources() { return *resources_; }
    Random& Rng() { return random_; }

    // Adds work at a point of the frame; lower `order` runs first. Returns an id for removal.
    int AddStageHook(Stage stage, int order, std::function<void()> fn);
    void RemoveStageHook(int id);

    // Headless: nothing is presented, so the presentation systems (render gathering, UI geometry,
    // audio mixing) skip their work; game logic runs exactly as it does on screen.
    void SetHeadless(bool headless) { headless_ = headless; }
    bool IsHeadless() const { return headless_; }

    // Per-runtime services of the engine modules (the physics world, the audio mixer, ...).
    // Destroyed in reverse order of setting, after every object is gone. Get is one array read.
    template <class T>
    T* Get() const {
        const size_t slot = ServiceSlot<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }
    template <class T>
    T& Set(std::unique_ptr<T> service) {
        T* raw = service.get();
        const size_t slot = ServiceSlot<T>();
        if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
        if (!bySlot_[slot]) bySlot_[slot] = raw;  // the first one set is the one found
        services_.push_back({slot, std::unique_ptr<void, void (*)(void*)>(
                                       service.release(), [](void* p) { delete static_cast<T*>(p); })});
        return *raw;
    }

    // Start order: when shuffled, each frame's batch of pending Start calls runs in a seeded
    // random order, to prove that nothing depends on it.
    void SetShuffleStartOrder(bool shuffle, uint64_t seed = 1);

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent, bool deferLifecycle = false);
    // Enables the lifecycle of an object tree built with deferLifecycle: Awake/OnEnable run
    // for its active objects, top down.
    void FinishCreation(GameObject& root);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    const std::vector<GameObject*>& AllObjects() const { return objectList_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* FindByName(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    // Scenes.
    AsyncOperation LoadSceneAsync(const std::string& name);
    const Scene& ActiveScene() const;
    const Scene& PersistentScene() const;
    void DontDestroyOnLoad(GameObject& object);
    Event<const Scene&>& OnSceneLoaded() { return onSceneLoaded_; }
    // Creates an empty scene and makes it active (for tests and tools); the old one is destroyed.
    void NewScene(const std::string& name);
    Scene* FindScene(uint32_t handle);

    // Application events, sent to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnRootChanged(GameObject& object, Transform* oldParent);
    int RootIndexOf(const GameObject& object) const;
    void SetRootIndex(GameObject& object, int index);

private:
    struct PhaseOrder;
    struct PhaseList;
    struct Hook {
        int id;
        int order;
        std::shared_ptr<std::function<void()>> fn;  // shared, so a run can hold it without copying
    };
    struct Service {
        size_t slot;
        std::unique_ptr<void, void (*)(void*)> ptr;
    };
    // A number per service type, handed out on first use (the same in every runtime).
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    struct PendingScene {
        std::string name;
        AsyncOperation operation;
    };

    void RunHooks(Stage stage);
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    void RunPendingStarts();
    void RunPhase(PhaseList& list, void (Component::*hook)());
    void Enable(Component& c);
    void Disable(Component& c);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void PropagateActive(GameObject& object, bool parentActive);
    void ProcessDestroyQueue();
    void FreeObject(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReplaceScene(PendingScene& pending);
    void DestroySceneObjects(uint32_t handle);
    Scene& SceneOf(uint32_t handle);

    TimeState time_;
    RoutineScheduler routines_;
    Random random_;
    std::unique_ptr<Resources> resources_;
    std::vector<Hook> hooks_[static_cast<int>(Stage::Count)];
    int nextHookId_ = 1;
    std::vector<Service> services_;
    std::vector<void*> bySlot_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> objectList_;
    std::unique_ptr<PhaseList> update_, fixedUpdate_, lateUpdate_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    bool shuffleStarts_ = false;
    bool headless_ = false;
    Random startRandom_;
    uint64_t nextSequence_ = 1;

    std::vector<Scene> scenes_;  // [0] persistent, [1] active
    uint32_t nextSceneHandle_ = 1;
    std::vector<PendingScene> pendingScenes_;
    Event<const Scene&> onSceneLoaded_;
};

// Finds the registered type by name and asks the runtime for matching components.
template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (GameObject* go : objectList_) {
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (go->IsDestroying()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* go : objectList_) {
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (go->IsDestroying()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
