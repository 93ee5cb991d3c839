/*
 * Projects world points through a cached main camera and expresses the resulting screen point in a
 * given rectangle. GetWorldPos builds on GetAnchorPos, which takes its camera from MainCamera.
 */
#include "game/ui/widgets/TransformFollowerManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GuiExtension.h"
#include "game/util/KeloLogger.h"

namespace KeloExtension::GUI {

void TransformFollowerManager::Fields(engine::FieldVisitor& v) {
    Singleton<TransformFollowerManager>::Fields(v);
    v("worldFollowerParent", worldFollowerParent);
    v("mainCavas", mainCavas);
    v("_mCamera", _mCamera);
}

engine::Camera* TransformFollowerManager::MainCamera() {
    // The lookup is repeated only while the Ref is empty, so a camera that has gone is replaced on
    // the next call.
    if (!_mCamera) {
        _mCamera = engine::Camera::Main();
        engine::Log::Info("Get cam");
    }
    return _mCamera.Get();
}

glm::vec2 TransformFollowerManager::GetAnchorPos(const engine::RectTransform& parent,
                                                 glm::vec3 worldPosition) {
    engine::Camera* cam = MainCamera();
    // Without a camera, world x and y serve as screen coordinates: (3, 4, 5) is used as (3, 4).
    glm::vec3 screen = cam ? cam->WorldToScreenPoint(worldPosition) : worldPosition;
    return GuiExtension::AnchoredPositionIn(parent, glm::vec2(0.5f), glm::vec2(screen));
}

glm::vec3 TransformFollowerManager::GetWorldPos(const engine::RectTransform& parent,
                                                glm::vec3 worldPosition) {
    glm::vec2 local = GetAnchorPos(parent, worldPosition);
    glm::vec3 base = parent.GetTransform().Position();
    // A parent at (10, 20, 5) and a local point of (3, 4) give (13, 24, 5).
    return base + glm::vec3(local, 0);
}

}  // namespace KeloExtension::GUI
