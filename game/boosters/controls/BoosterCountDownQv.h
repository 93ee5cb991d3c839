#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class BoosterZ;
class CountDownGroupQv;

// A badge on the play screen with a booster's avatar and remaining time, shown only while that
// booster is in force (whatever started it).
class BoosterCountDownQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnBoosterState(BoosterZ* booster, bool started);

    engine::Ref<engine::Image> avatar;
    std::shared_ptr<BoosterZ> booster;
    engine::Ref<CountDownGroupQv> countDown;

private:
    engine::Subscription state_;
};
