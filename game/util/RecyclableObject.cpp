#include "game/util/RecyclableObject.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/util/PoolObjects.h"

namespace KeloExtension {

void RecyclableObject::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("isAutoRecycle", isAutoRecycle);
    v("unscaledTime", unscaledTime);
    v("timeAutoRecycle", timeAutoRecycle);
    v("poolName", poolName);
}

std::string RecyclableObject::PoolName() const {
    return poolName.empty() ? GetGameObject().Name() : poolName;
}

void RecyclableObject::Recycle() {
    if (isInPool_) return;
    if (PoolObjects* pool = PoolObjects::Ins()) pool->Destroy(this);
    OnRecycled();
}

void RecyclableObject::OnSpawn() {
    if (isAutoRecycle) StartRoutine(AutoRecycle());
}

engine::Routine RecyclableObject::AutoRecycle() {
    // The wait dies with the routine when the object is deactivated, which every return to the
    // pool does: an instance recycled early and spawned again keeps only its new wait.
    if (unscaledTime) {
        co_await engine::WaitRealSeconds{timeAutoRecycle};
    } else {
        co_await engine::WaitSeconds{timeAutoRecycle};
    }
    Recycle();
}

}  // namespace KeloExtension
