#pragma once

#include "engine/core/Event.h"
#include "game/boosters/points/GetPointQv.h"

class BoosterZ;

// Offers a booster for free (an ad). Whatever starts that booster (this point, another point, the
// play screen's button, a pop-up) hides every point offering it.
class GetBoosterPointQv : public GetPointQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    int Price() const override { return 0; }
    std::string ID() const override;
    std::string Name() const override;
    std::string Description() const override;
    std::shared_ptr<engine::Asset> Avatar() const override;
    void Init() override;
    // The booster starts, placed "map".
    void Get() override;

    std::shared_ptr<BoosterZ> booster;

private:
    engine::Subscription state_;
};
