/*
 * Ties a pooled follower's visibility and lifetime to the object carrying this component. The
 * follower is spawned lazily by Follower() or explicitly by RespawnFollower(); enabling the object
 * does not spawn one. All the methods reach it through spawnedFollower, which may be empty.
 */
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/TransformFollowerManager.h"
#include "game/ui/widgets/TransformFollowerUI.h"

namespace engine {
class Template;
}

namespace KeloExtension::GUI {

// On a world object: owns one follower of kind T over it, shown and hidden with the object and
// destroyed with it.
template <class T>
class UIFollowPoint : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("followerTemplate", followerTemplate);
    }
    void OnEnable() override {
        if (T* f = spawnedFollower.Get()) f->GetGameObject().SetActive(true);
    }
    void OnDisable() override {
        if (T* f = spawnedFollower.Get()) f->GetGameObject().SetActive(false);
    }
    void OnDestroy() override {
        // Destroyed outright instead of recycled, so it does not return to the pool.
        if (T* f = spawnedFollower.Get()) engine::GameObject::Destroy(&f->GetGameObject());
    }

    // The follower, spawned on first use.
    T* Follower() {
        // Without a manager the result is still null, and the next call tries again.
        if (!spawnedFollower) RespawnFollower();
        return spawnedFollower.Get();
    }
    void RespawnFollower() {
        destroyTween.Kill();
        // Returned before the spawn, so the pool may hand the same instance straight back.
        DestroyFollower();
        if (TransformFollowerManager* m = TransformFollowerManager::Ins()) {
            spawnedFollower = m->template SpawnControlPositionUI<T>(followerTemplate, GetTransform());
        }
    }
    void DestroyFollower() {
        if (T* f = spawnedFollower.Get()) f->Recycle();
        // The pool can give the recycled instance to another owner; a kept Ref would let OnDisable
        // hide that owner's follower.
        spawnedFollower.Reset();
    }

    std::shared_ptr<engine::Template> followerTemplate;
    engine::Tween destroyTween;
    engine::Ref<T> spawnedFollower;
};

using BasicFP = UIFollowPoint<TransformFollowerUI>;

}  // namespace KeloExtension::GUI
