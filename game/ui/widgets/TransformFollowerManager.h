#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/util/PoolObjects.h"
#include "game/util/Singleton.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace KeloExtension::GUI {

// Places screen elements over world objects: converts world points to anchored positions in a
// canvas rectangle through the main camera, and spawns followers under worldFollowerParent.
class TransformFollowerManager final : public Singleton<TransformFollowerManager> {
public:
    void Fields(engine::FieldVisitor& v) override;

    // The anchored position in `parent` (point anchors at its centre) of a world point.
    glm::vec2 GetAnchorPos(const engine::RectTransform& parent, glm::vec3 worldPosition);
    // `parent`'s world position plus that local point (z unchanged).
    glm::vec3 GetWorldPos(const engine::RectTransform& parent, glm::vec3 worldPosition);
    // A pooled follower of `tpl` placed over `followTarget`.
    template <class T>
    T* SpawnControlPositionUI(const std::shared_ptr<engine::Template>& tpl, engine::Transform& followTarget);
    engine::Camera* MainCamera();

    engine::Ref<engine::RectTransform> worldFollowerParent;
    engine::Ref<engine::Canvas> mainCavas;
    engine::Ref<engine::Camera> _mCamera;
};

template <class T>
T* TransformFollowerManager::SpawnControlPositionUI(const std::shared_ptr<engine::Template>& tpl,
                                                    engine::Transform& followTarget) {
    engine::Transform* parent = worldFollowerParent ? &worldFollowerParent->GetTransform() : &GetTransform();
    T* follower = PoolObjects::Ins()->Spawn<T>(tpl, parent);
    if (!follower) return nullptr;
    follower->SetFollowTarget(&followTarget).SetParent(worldFollowerParent.Get()).ResetTransform().ResetPos();
    return follower;
}

}  // namespace KeloExtension::GUI
