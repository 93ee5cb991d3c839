/*
 * Awake installs a filter on this object's graphic, IsRaycastLocationValid answers it for each
 * touch from the hole's rectangle, and OnDestroy takes it off again.
 */
#include "game/ui/tutorial/TutorialHoleController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void TutorialHoleController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("m_RectTransform", m_RectTransform);
}

void TutorialHoleController::Awake() {
    if (!m_RectTransform) m_RectTransform = GetComponent<engine::RectTransform>();
    overlay_ = GetComponent<engine::Graphic>();
    if (engine::Graphic* g = overlay_.Get()) {
        engine::Ref<TutorialHoleController> self(this);
        g->raycastFilter = [self](glm::vec2 screen) {
            const TutorialHoleController* me = self.Get();
            // Once the controller is gone, the filter lets the graphic take the touch, as if there
            // were no hole.
            return !me || me->IsRaycastLocationValid(screen);
        };
    }
}

void TutorialHoleController::OnDestroy() {
    if (engine::Graphic* g = overlay_.Get()) g->raycastFilter = nullptr;
}

bool TutorialHoleController::IsRaycastLocationValid(glm::vec2 screen) const {
    const engine::RectTransform* hole = m_RectTransform.Get();
    const bool inHole = hole && hole->ContainsScreenPoint(screen);
    // Set before the active test, so it is updated even when the overlay is inactive. The flag is
    // static: with several controllers, it holds the answer of the one asked last.
    IsInTutorialZone = inHole;
    if (!GetGameObject().ActiveInHierarchy()) return true;
    return !inHole;
}
