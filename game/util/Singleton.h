#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KeloExtension {

// A manager placed in a scene, reachable through T::Ins(). When the object is created (Awake)
// the component becomes the instance of T (a later one replaces an earlier one; nothing is
// destroyed) and then SetUp() runs. When it is destroyed the instance is cleared, but only if it
// is still this component. Subclasses put their creation work in SetUp(); a subclass that
// overrides Awake or OnDestroy must call these.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The current instance, or nullptr when none exists (never creates one).
    static T* Ins() { return instance.Get(); }

    void Awake() override {
        instance = engine::Ref<T>(static_cast<T*>(this));
        SetUp();
    }
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

protected:
    // Runs once, right after the instance was registered.
    virtual void SetUp() {}

private:
    static inline engine::Ref<T> instance;
};

}  // namespace KeloExtension
