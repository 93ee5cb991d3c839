/*
 * Builds a runtime with one canvas, so that UI tests can add image elements and work with input
 * state. The constructor sets the screen size before it registers the modules and creates the
 * canvas; Element then hangs objects below that canvas or a given parent, and In reaches the input
 * state held by the same runtime.
 */
#pragma once

#include <string>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A headless world with one overlay canvas at the given screen size (no scaling).
struct UiTestWorld {
    engine::Runtime rt;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit UiTestWorld(int w = 800, int h = 600) {
        engine::Screen::SetSize(w, h);
        engine::RegisterEngineModules(rt);
        canvasObject = &engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = glm::vec2(0);
    }
    // The screen size is global, not part of the runtime, so it is put back for the next test.
    ~UiTestWorld() { engine::Screen::SetSize(1280, 720); }

    // A child element with an image (a raycast target) at a centre-anchored position.
    engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                                   glm::vec2 size) {
        // A null parent puts the element directly under the canvas.
        auto& go = engine::GameObject::Create(
            name, parent ? &parent->GetTransform() : &canvasObject->GetTransform());
        auto* r = go.AddComponent<engine::RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        go.AddComponent<engine::Image>();
        return r;
    }
    engine::InputState& In() { return *rt.Get<engine::InputState>(); }
};
