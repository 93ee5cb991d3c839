/*
 * Routes enabled changes and routine calls through the owning GameObject to its Runtime.
 * SetEnabled and IsActiveAndEnabled tolerate a component without an owner; GetTransform and the
 * routine calls dereference it, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before an owner is set, the flag is only stored and no runtime is notified.
    if (owner_) owner_->GetRuntime().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

std::string_view Component::TypeName() const { return TypeRegistry::NameOf(*this); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!GetGameObject().ActiveInHierarchy() || GetGameObject().IsDestroying()) {
        Log::Warning(Str("routine not started: object '", GetGameObject().Name(), "' is inactive"));
        return {};
    }
    // Started under `this`, the same key StopAllRoutines passes to stop them together.
    return GetGameObject().GetRuntime().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (handle) GetGameObject().GetRuntime().Routines().Stop(handle);
    // Resets the caller's own variable; other copies of the handle keep their value.
    handle = {};
}

void Behaviour::StopAllRoutines() { GetGameObject().GetRuntime().Routines().StopAll(this); }

bool Behaviour::IsRunning(RoutineHandle handle) const {
    return GetGameObject().GetRuntime().Routines().IsRunning(handle);
}

}  // namespace engine
