#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects in order. The persistent scene holds the
// objects marked to survive scene replacement.
struct Scene {
    uint32_t handle = 0;
    std::string name;
    bool persistent = false;
    std::vector<GameObject*> roots;
};

// Scene loading by name, replacing the current scene, on the current Runtime.
class SceneManager {
public:
    // Loads "Scenes/<name>" at the end of this frame: the active scene's objects are destroyed
    // (with their callbacks), then the new scene's objects are created and awoken; their Start
    // runs on the next frame. The operation is done once the new scene is in place. A scene
    // that does not exist logs one line, leaves the current scene as it is, and the operation
    // completes with Failed() true.
    static AsyncOperation LoadSceneAsync(const std::string& name);
    static const Scene& ActiveScene();
    // Marks the object's root as persistent: it moves to the persistent scene.
    static void DontDestroyOnLoad(GameObject& object);
    // Raised after a scene has been loaded and its objects awoken.
    static Event<const Scene&>& OnSceneLoaded();
};

}  // namespace engine
