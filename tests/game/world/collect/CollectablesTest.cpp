#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/shop/CoinBarQv.h"
#include "game/ui/widgets/GetPointBar.h"
#include "game/ui/widgets/JumpIcon.h"
#include "game/world/collect/CoinQv.h"
#include "game/world/collect/DestroyTriggerQv.h"
#include "game/world/collect/PlayAnimalSoundQv.h"
#include "game/world/collect/PlayerEnterTrackingQv.h"
#include "game/world/interact/InteractTestSupport.h"

namespace interact_test {
namespace {

class CollectablesTest : public InteractTest {
public:
    CoinQv* Coin(const std::string& id, glm::vec3 at) {
        engine::GameObject& go = engine::GameObject::Create("Coin");
        go.SetActive(false);
        go.GetTransform().SetPosition(at);
        auto* sphere = go.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.4f);
        sphere->SetTrigger(true);
        auto* coin = go.AddComponent<CoinQv>();
        coin->ID = id;
        coin->rewardValue = 5;
        go.SetActive(true);
        return coin;
    }
};

// A coin is taken once: touched, it is gone, the purse holds its value at once (saved before the
// frame ends), the coin bar is told to fly one coin in, and a coin with an ID stays gone when the
// scene starts again; one without comes back.
TEST_F(CollectablesTest, ACoinIsTakenOnceAndStaysTaken) {
    int flying = 0;
    engine::Subscription fly = DataManagerQv::OnGetCoin.Subscribe([&](int icons) { flying += icons; });
    const int before = DataManagerQv::Coin();
    CoinQv* saved = Coin("w1_coin_a", {0, 0.9f, 0.3f});
    CoinQv* loose = Coin("", {0.2f, 0.9f, -0.3f});
    Frames(3);
    EXPECT_FALSE(saved->GetGameObject().ActiveSelf());
    EXPECT_FALSE(loose->GetGameObject().ActiveSelf());
    EXPECT_EQ(DataManagerQv::Coin(), before + 10);
    EXPECT_EQ(flying, 2);
    EXPECT_EQ(engine::Prefs::GetInt("coin_taken_w1_coin_a"), 1);
    Frames(10);
    EXPECT_EQ(DataManagerQv::Coin(), before + 10) << "a coin pays once";

    Place({10, 0.05f, 0});
    Frames(2);
    CoinQv* savedAgain = Coin("w1_coin_a", {0, 0.9f, 5});
    CoinQv* looseAgain = Coin("", {0, 0.9f, 6});
    Frames(2);
    EXPECT_FALSE(savedAgain->GetGameObject().ActiveSelf());
    EXPECT_TRUE(looseAgain->GetGameObject().ActiveSelf());
}

// On the play screen's coin bar a coin taken in the world flies in as one coin icon, and the
// counter shows the new balance.
TEST_F(CollectablesTest, ATakenCoinFliesIntoTheCoinBar) {
    engine::GameObject* screen = engine::Resources::Instantiate("GUI/CurrencyGUIQv");
    ASSERT_NE(screen, nullptr);
    screen->SetActive(true);
    Frames(2);
    auto* flyer = screen->GetComponentInChildren<KeloExtension::UI::GetPointBar>();
    auto* bar = screen->GetComponentInChildren<CoinBarQv>();
    ASSERT_TRUE(flyer && bar && bar->coinText);
    auto flying = [&] { return flyer->GetGameObject().GetComponentsInChildren<JumpIcon>().size(); };
    const int before = DataManagerQv::Coin();
    Coin("w1_coin_bar", {0, 0.9f, 0.3f});
    Frames(3);
    EXPECT_EQ(flying(), 1u);
    for (int i = 0; i < 180 && flying() > 0; ++i) Frames(1);
    EXPECT_EQ(flying(), 0u) << "the icon arrived";
    EXPECT_EQ(bar->coinText->text, std::to_string(before + 5));
}

// The destroy volume takes what is breakable and opens its part; other things pass.
TEST_F(CollectablesTest, TheDestroyVolumeSmashesOnlyBreakables) {
    TransformTogglerQv* wall = Toggler("Wall", 0.2f);
    auto* volume = engine::GameObject::Create("Crusher").AddComponent<DestroyTriggerQv>();
    volume->env = engine::Ref<TransformTogglerQv>(wall);
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    crate.SetTag("Breakable");
    auto* crateBox = crate.AddComponent<engine::BoxCollider>();
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    auto* rockBox = rock.AddComponent<engine::BoxCollider>();
    volume->OnTriggerEnter(*rockBox);
    EXPECT_TRUE(rock.ActiveSelf());
    Seconds(0.3);
    EXPECT_FALSE(IsOpen(*wall));
    volume->OnTriggerEnter(*crateBox);
    EXPECT_FALSE(crate.ActiveSelf());
    Seconds(0.3);
    EXPECT_TRUE(IsOpen(*wall));
}

// Every entry of the player is reported with its location; an animal calls out at the player
// only.
TEST_F(CollectablesTest, EntriesAreTrackedAndAnimalsCallAtThePlayer) {
    auto* tracker = engine::GameObject::Create("Tracker").AddComponent<PlayerEnterTrackingQv>();
    tracker->eventName = "w1_pen";
    tracker->OnPlayerEnter(*player);
    tracker->OnPlayerEnter(*player);
    ASSERT_EQ(CountEvents("player_enter"), 2);
    const auto& e = GameAnalytics::Recorded().back();
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0].name, "location");
    EXPECT_EQ(std::get<std::string>(e.params[0].value), "w1_pen");

    TakePlayed();
    auto* animal = engine::GameObject::Create("Goat").AddComponent<PlayAnimalSoundQv>();
    animal->sound = jumpClip;
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    animal->OnTriggerEnter(*rock.AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(TakePlayed().empty());
    animal->OnTriggerEnter(*player->Controller());
    EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{jumpClip});
}

}  // namespace
}  // namespace interact_test
