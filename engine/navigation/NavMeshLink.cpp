/*
 * Reports a link's life to the NavWorld and turns its end points into world space. `registered_`
 * becomes true once a world has taken the link, stays true while it is disabled and falls in
 * OnDestroy, so Refresh does nothing outside that span.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

void NavMeshLink::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("startPoint", startPoint);
    v("endPoint", endPoint);
    v("width", width);
    v("bidirectional", bidirectional);
    v("costModifier", costModifier);
    v("area", area);
}

void NavMeshLink::OnEnable() {
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) {
        w->AddLink(*this);
        registered_ = true;
    }
}

// The link stays registered; the world is only told to look at it again.
void NavMeshLink::OnDisable() {
    Refresh();
}

void NavMeshLink::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->RemoveLink(*this);
}

void NavMeshLink::Refresh() {
    if (!registered_) return;
    if (NavWorld* w = GetGameObject().GetRuntime().Get<NavWorld>()) w->LinkChanged(*this);
}

glm::vec3 NavMeshLink::WorldStart() const {
    return GetTransform().TransformPoint(startPoint);
}
glm::vec3 NavMeshLink::WorldEnd() const {
    return GetTransform().TransformPoint(endPoint);
}

}  // namespace engine
