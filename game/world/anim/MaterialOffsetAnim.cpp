/*
 * Scrolls a mesh's first material by adding deltaSpeed, in offset per second, on each frame while
 * playing.
 */
#include "game/world/anim/MaterialOffsetAnim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace KeloExtension::Animation {

void MaterialOffsetAnim::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("deltaSpeed", deltaSpeed);
}

void MaterialOffsetAnim::Awake() {
    render = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
}

void MaterialOffsetAnim::Update() {
    if (!isPlaying_) return;
    engine::MeshRenderer* r = render.Get();
    if (!r || r->materials.empty() || !r->materials.front()) return;
    // Cloned on the first playing frame, so other users of the shared material do not scroll too.
    if (!own_) {
        own_ = r->materials.front()->Clone();
        r->SetMaterial(own_);
    }
    // Kept within one repeat, so the offset never loses precision over a long play.
    glm::vec2 offset = own_->textureOffset + deltaSpeed * engine::Time::DeltaTime();
    // Subtracting the floor works in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    own_->textureOffset = offset - glm::floor(offset);
}

}  // namespace KeloExtension::Animation
