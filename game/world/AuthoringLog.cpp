/*
 * Names an object by walking up its parents and prepending each name, then puts the component's
 * type and that path in front of an error text for the engine log.
 */
#include "game/world/AuthoringLog.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

std::string ObjectPath(const engine::GameObject& go) {
    std::string path = go.Name();
    for (engine::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

void LogAuthoringError(const engine::Component& component, std::string_view what) {
    engine::Log::Error(
        engine::Str(component.TypeName(), " on '", ObjectPath(component.GetGameObject()), "': ", what));
}
