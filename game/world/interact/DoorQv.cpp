/*
 * Turns a door about its local y axis, at once through SetState or as a tween through Open, with
 * GetOpenAngle choosing the side for both. Init poses the door and subscribes to the replay event,
 * which later puts it back to isOpenReplay. BeInteract refreshes that flag, so it decides what the
 * next replay shows.
 */
#include "game/world/interact/DoorQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/InteractDataZ.h"
#include "game/player/PlayerQv.h"

void DoorQv::Fields(engine::FieldVisitor& v) {
    InteractableObjectQv::Fields(v);
    v("openTime", openTime);
    v("reverseAngle", reverseAngle);
    v("angle", angle);
    v("isOpenReplay", isOpenReplay);
}

void DoorQv::OnDestroy() {
    replay_.Reset();
    swing_.Kill();
}

glm::vec3 DoorQv::GetOpenAngle(const engine::Transform* openAgent) const {
    float a = reverseAngle ? -angle : angle;
    if (!openAgent) return {0, a, 0};
    // Measured in the closed door's space (its frame), so a door already swung answers the same.
    const engine::Transform* frame = GetTransform().Parent();
    glm::vec3 p = openAgent->Position();
    glm::vec3 local = frame ? frame->InverseTransformPoint(p) - GetTransform().LocalPosition()
                            : p - GetTransform().Position();
    // With angle 90 and no reverse, an agent at local z = 1 gives y = -90, and one at z = -1 or
    // exactly 0 gives +90. reverseAngle swaps the two signs.
    return local.z > 0 ? glm::vec3(0, -a, 0) : glm::vec3(0, a, 0);
}

void DoorQv::SetState(bool isOpen) {
    // A swing still running would go on writing the rotation over the pose set below.
    swing_.Kill();
    isOpen_ = isOpen;
    if (!isOpen) {
        GetTransform().SetLocalEulerAngles(glm::vec3(0));
        return;
    }
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr;
    GetTransform().SetLocalEulerAngles(GetOpenAngle(player ? &player->GetTransform() : nullptr));
}

void DoorQv::Init(bool startState) {
    SetState(startState);
    isOpenReplay = startState;
    // Restored open, the door has had its item: acting on it again would only swing it about.
    SetInteractable(!startState);
    engine::Ref<DoorQv> self(this);
    replay_ = GameplayManagerQv::OnReplay.Subscribe([self] {
        if (DoorQv* me = self.Get()) me->OnReplay();
    });
}

void DoorQv::BeInteract(PlayerQv& player) {
    if (!interactable()) return;
    SetInteractable(false);
    // Interact marks the record before it calls this, so a door with data reads true here and one
    // without data gets false.
    isOpenReplay = data && data->IsInteracted();
    Open(player.GetTransform());
}

void DoorQv::Open(const engine::Transform& agent) {
    swing_.Kill();
    isOpen_ = true;
    swing_ = engine::Tweens::LocalRotate(GetTransform(), GetOpenAngle(&agent), openTime).SetLink(*this);
}

void DoorQv::OnReplay() {
    SetState(isOpenReplay);
    SetInteractable(!isOpenReplay);
}
