#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace KeloExtension {

class PoolObjects;

// Put on every object template that is recycled through PoolObjects instead of destroyed.
// An instance is either in use (active, IsInPool false) or idle (inactive, under the pool's
// object, in the queue of its PoolName). Nothing destroys a pooled instance directly: callers
// use Recycle().
class RecyclableObject : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Returns the instance to its pool, then OnRecycled(); nothing when it already is there.
    void Recycle();
    // Called each time the instance is handed out, before the spawner places it. The base starts
    // the auto-recycle wait when isAutoRecycle is set.
    virtual void OnSpawn();
    // Called after each return to the pool; the base does nothing.
    virtual void OnRecycled() {}

    void SetPoolName(std::string name) { poolName = std::move(name); }
    bool IsInPool() const { return isInPool_; }
    // The pool key: poolName when set, otherwise the object's name.
    std::string PoolName() const;

    bool isAutoRecycle = false;  // return to the pool by itself timeAutoRecycle after a spawn
    bool unscaledTime = false;   // the auto-recycle wait counts real time (else game time)
    float timeAutoRecycle = 0;   // [s]
    std::string poolName;        // the pool; every instance gets its template's key written here

private:
    friend class PoolObjects;
    engine::Routine AutoRecycle();

    bool isInPool_ = false;
};

}  // namespace KeloExtension
