#include "engine/core/Log.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ObstacleDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/carry/ItemIconQv.h"
#include "game/world/collect/ItemGateQv.h"
#include "game/world/interact/InteractTestSupport.h"

namespace interact_test {
namespace {

// An item gate that needs A then B, two icon slots, a gate that rises when it is fed.
class ItemObstacleTest : public InteractTest {
public:
    void SetUp() override {
        InteractTest::SetUp();
        obstacle = game_test::MakeRecord<ObstacleDataZ>("pen");
        obstacle->Datas = {Record("A"), Record("B")};
    }
    ItemGateQv* Gate() {
        gate = Toggler("Gate", 0.3f);
        engine::GameObject& go = engine::GameObject::Create("Pen");
        go.SetActive(false);
        go.GetTransform().SetPosition({0, 0, 2});
        engine::GameObject& icons = engine::GameObject::Create("Icons", &go.GetTransform());
        auto* g = go.AddComponent<ItemGateQv>();
        g->data = obstacle;
        g->iconParent = engine::Ref<engine::Transform>(&icons.GetTransform());
        for (int i = 0; i < slots; ++i) {
            g->iconSlots.emplace_back(&engine::GameObject::Create("Slot", &icons.GetTransform()).GetTransform());
        }
        g->iconTemplate = engine::Resources::Load<engine::Template>("Prefabs/Interact/ItemIcon");
        g->gates = {engine::Ref<TogglerQv>(gate)};
        eaten = 0;
        eatSub = g->GoEating.Subscribe([this] { ++eaten; });
        go.SetActive(true);
        Frames(1);
        return g;
    }
    // Stays at the gate (a stay call every frame) for `seconds`.
    void StayAt(ItemGateQv& g, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            g.OnPlayerStay(*player);
            Frames(1);
        }
    }
    std::string Checked(ItemGateQv& g) {
        std::string s;
        for (auto& icon : g.icons) s += icon->check->ActiveSelf() ? "x" : "-";
        return s;
    }

    std::shared_ptr<ObstacleDataZ> obstacle;
    TransformTogglerQv* gate = nullptr;
    int slots = 2;
    int eaten = 0;
    engine::Subscription eatSub;
};

// Fed in the list's order whatever the player holds first, one hand-over at a time; GoEating
// once, the gate open, the icons away.
TEST_F(ItemObstacleTest, ItemsAreHandedOverInTheirOrderAndTheGateOpensOnce) {
    ItemGateQv* g = Gate();
    Take("B");
    Take("A");  // B in the hand, A on the back
    EXPECT_EQ(Checked(*g), "--");
    g->OnPlayerStay(*player);
    EXPECT_TRUE(g->IsConsuming());
    EXPECT_EQ(HandID(), "A") << "the first missing item is brought to the hand";
    g->OnPlayerStay(*player);  // a second stay during the hand-over starts nothing
    StayAt(*g, 1.5);
    EXPECT_EQ(Checked(*g), "x-");
    EXPECT_TRUE(obstacle->IsConsumed("A"));
    EXPECT_EQ(Record("A")->Quantity(), 0);
    EXPECT_EQ(eaten, 0);
    StayAt(*g, 1.5);
    EXPECT_EQ(Record("B")->Quantity(), 0);
    EXPECT_FALSE(obstacle->HasNeededItem());
    EXPECT_EQ(eaten, 1);
    EXPECT_FALSE(g->iconParent->GetGameObject().ActiveSelf());
    Seconds(0.4);
    EXPECT_TRUE(IsOpen(*gate));
    StayAt(*g, 0.5);
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(HandID(), "");
}

// A partly fed obstacle is rebuilt from its saved record on the next start (one icon ticked),
// takes the rest, and one fed in an earlier play starts finished, raising GoEating at start.
TEST_F(ItemObstacleTest, APartialFeedSurvivesARestartAndAFinishedOneStartsOpen) {
    ItemGateQv* g = Gate();
    Take("A");
    StayAt(*g, 1.5);
    ASSERT_TRUE(obstacle->IsConsumed("A"));
    engine::GameObject::Destroy(&g->GetGameObject());
    engine::GameObject::Destroy(&gate->GetGameObject());
    Frames(1);

    g = Gate();  // the next start
    EXPECT_EQ(Checked(*g), "x-");
    EXPECT_EQ(eaten, 0);
    Take("A");
    StayAt(*g, 1.0);
    EXPECT_EQ(Record("A")->Quantity(), 1) << "a second A is not taken";
    Take("B");
    StayAt(*g, 1.5);
    EXPECT_EQ(eaten, 1);
    engine::GameObject::Destroy(&g->GetGameObject());
    engine::GameObject::Destroy(&gate->GetGameObject());
    Frames(1);

    g = Gate();
    EXPECT_EQ(eaten, 1) << "GoEating at the start of a finished obstacle";
    EXPECT_TRUE(g->icons.empty());
    EXPECT_TRUE(IsOpen(*gate)) << "already open, without a swing";
}

// A hand-over cut short is dropped, never left running: a revive ends it at once, and an action
// whose hit never comes (the character's model changed mid-action) frees the obstacle as soon
// as the player can act again; the item stays with the player until a hand-over completes.
TEST_F(ItemObstacleTest, AHandOverCutShortIsDropped) {
    ItemGateQv* g = Gate();
    Take("A");
    g->OnPlayerStay(*player);
    ASSERT_TRUE(g->IsConsuming());
    player->Die();
    player->Revive();
    EXPECT_FALSE(g->IsConsuming());
    EXPECT_EQ(HandID(), "A");
    for (int i = 0; i < 120 && !player->CanAction(); ++i) Frames(1);

    g->OnPlayerStay(*player);
    ASSERT_TRUE(g->IsConsuming());
    auto skin = std::dynamic_pointer_cast<SkinDataZ>(data->ShopSkins->Using());
    ASSERT_TRUE(skin);
    graphic->ChangeModel(*skin);  // the acting model goes back to the pool: no hit
    Frames(1);
    EXPECT_EQ(HandID(), "A");
    StayAt(*g, 2);
    EXPECT_TRUE(obstacle->IsConsumed("A"));
    EXPECT_EQ(HandID(), "");
}

// Fewer icon slots than needed items is an authoring error; the extra icon stands on the icon
// parent and nothing reads past the slots.
TEST_F(ItemObstacleTest, FewerSlotsThanItemsIsReportedAndHandled) {
    slots = 1;
    engine::LogCapture capture;
    ItemGateQv* g = Gate();
    EXPECT_TRUE(capture.Contains("2 needed items but 1 icon slots"));
    ASSERT_EQ(g->icons.size(), 2u);
    EXPECT_EQ(g->icons[1]->GetTransform().Parent(), g->iconParent.Get());
}

}  // namespace
}  // namespace interact_test
