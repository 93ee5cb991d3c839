#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

// An area box at z = 5 and the player walking in and out of it with its own trigger manager,
// as a bot or a boss listens to it.
class PlayerTriggerAreaQvTest : public trap_test::TrapTest {
public:
    void SetUp() override {
        TrapTest::SetUp();
        player->GetGameObject().AddComponent<PlayerTriggerManagerQv>();
        area = Add<PlayerTriggerAreaQv>("Area", {0, 1, 5}, [](PlayerTriggerAreaQv& a) {
            auto* box = a.GetGameObject().AddComponent<engine::BoxCollider>();
            box->SetSize({3, 2, 3});
            box->SetTrigger(true);
        });
        Frames(2);
    }
    void WalkTo(glm::vec3 at) {
        player->GetTransform().SetPosition(at);
        Frames(3);
    }
    PlayerTriggerAreaQv* area = nullptr;
};

TEST_F(PlayerTriggerAreaQvTest, ListenersHearThePlayerComeAndGoUntilTheyLeave) {
    std::vector<std::string> heard;
    engine::Subscription enter = area->OnTriggerPlayerEnter.Subscribe([&](PlayerQv& p) {
        EXPECT_EQ(&p, player);
        heard.push_back("enter");
    });
    engine::Subscription exit = area->OnTriggerPlayerExit.Subscribe([&](PlayerQv& p) {
        EXPECT_EQ(&p, player);
        heard.push_back("exit");
    });
    WalkTo({0, 0.5f, 5});
    WalkTo({0, 0.5f, 5.2f});  // moving inside is neither
    WalkTo({0, 0.5f, 12});
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));

    enter.Reset();
    exit.Reset();
    WalkTo({0, 0.5f, 5});
    WalkTo({0, 0.5f, 12});
    EXPECT_EQ(heard.size(), 2u) << "a listener that left hears nothing more";
}

}  // namespace
