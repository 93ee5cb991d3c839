#pragma once

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Runtime;
class Canvas;
class Component;
class Graphic;
class GameObject;
struct PointerEvent;

// The runtime's UI service. At Stage::UiEvents it routes every touch to the topmost raycast
// target under it (one pointer per finger, so several controls can be held at once); at
// Stage::Render it lays out and draws every canvas through the renderer. Canvases join its list
// while live; the UI parts tell it when the UI's shape changes, so the canvases' trees are
// flattened again only then. A headless runtime lays out only to route touches, and builds no
// geometry.
class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);

    static UiSystem* Current();

    // Distance [px] a finger must travel before a press becomes a drag.
    float dragThreshold = 10;

    // The topmost graphic that catches pointers at a screen point, or null.
    Graphic* Raycast(glm::vec2 screen) const;
    // True when a pointer is over a UI element that catches it (the look panel asks this).
    bool IsPointerOverUi(glm::vec2 screen) const { return Raycast(screen) != nullptr; }
    // The object a finger is pressing, or null.
    GameObject* PressedObject(int fingerId) const;

    void ProcessPointers();
    void Draw();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // A UI part joined or left, or an element moved in the hierarchy.
    void MarkChanged() { ++version_; }

private:
    // The flattened trees, rebuilt if the UI's shape changed, placed for the current screen.
    const UiLayout& Layout() const;

    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        glm::vec2 pressPosition{0};
        glm::vec2 lastPosition{0};
        bool dragging = false;
        bool eligibleForClick = true;
    };
    Runtime& runtime_;
    std::map<int, Pointer> pointers_;
    Registry<Canvas> canvases_;
    uint64_t version_ = 1;
    mutable uint64_t builtVersion_ = 0;
    mutable UiLayout layout_;
    mutable std::vector<Canvas*> scratch_;
};

}  // namespace engine
