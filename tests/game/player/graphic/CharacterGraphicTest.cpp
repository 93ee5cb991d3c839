/*
 * Tests how a graphic holder swaps models and runs timed vehicles, using small templates written
 * to a temporary folder in place of the shipped assets. The holder remembers speed, view and
 * vehicle, and passes them on to each model it changes to. Models and vehicle parts go back to a
 * pool when replaced, so tests can still read old pointers and recognise a reused part. Time
 * advances in steps of 0.1 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameModule.h"
#include "game/data/SkinDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/util/PoolObjects.h"
#include "support/TestWorld.h"

namespace {

// Two skins whose models have one jetpack slot and one mesh, and a vehicle part.
class CharacterGraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"ModelA", "ModelB"}) {
            // The model name is spliced between the raw string pieces. The entries "#jet" and
            // "#body" refer to the children by their id, not by their name.
            dir.Write(std::string("Prefabs/") + name + ".json", std::string(R"({"type": "Template", "root": {
                "name": ")") + name + R"(", "components": [
                    {"type": "CharacterAnimatorQv"},
                    {"type": "CharacterModelQv", "jetpackSlots": ["#jet"], "graphics": ["#body"]}],
                "children": [{"id": "jet", "name": "Jet"}, {"id": "body", "name": "Body"}]}})");
        }
        dir.Write(
            "Prefabs/Part.json",
            R"({"type": "Template", "root": {"name": "Part", "components": [{"type": "RecyclableObject"}]}})");
        // The files are written first and the root points at them before Skin loads a template by
        // its relative path.
        world.runtime.GetResources().SetRoot(dir.Path());
        game::RegisterGame(world.runtime);
        skinA = Skin("ModelA");
        skinB = Skin("ModelB");
    }
    std::shared_ptr<SkinDataZ> Skin(const std::string& model) {
        auto s = std::make_shared<SkinDataZ>();
        s->ID = model;
        s->ModelTemplate = engine::Resources::Load<engine::Template>("Prefabs/" + model);
        return s;
    }
    // Each call returns a new object, so two jetpacks with the same values are still different
    // vehicles when their pointers are compared. The time is in seconds.
    std::shared_ptr<VehicleDataZ> Jetpack(int seconds, bool fly = true) {
        auto v = std::make_shared<VehicleDataZ>();
        v->Type = VehicleType::Jetpack;
        v->Slot = VehicleSlot::Jetpack;
        v->IsFly = fly;
        v->TimeUse = seconds;
        v->Model = engine::Resources::Load<engine::Template>("Prefabs/Part");
        return v;
    }
    // Builds the holder by hand, so main, the transform that models are parented under, has to be
    // set here.
    CharacterGraphicQv* Holder() {
        auto& go = engine::GameObject::Create("Graphic");
        auto& main = engine::GameObject::Create("main", &go.GetTransform());
        auto* g = go.AddComponent<CharacterGraphicQv>();
        g->main = &main.GetTransform();
        return g;
    }
    static engine::Transform* JetSlot(CharacterModelQv* m) { return m->jetpackSlots.at(0).Get(); }
    // Ten frames per second keep waits of several seconds short: 5.5 s is 55 steps.
    void Seconds(double s) { world.Step(static_cast<int>(s * 10 + 0.5), 0.1); }

    // Members are destroyed in reverse order: the skins go first, then the world, and last the
    // folder its resources were read from.
    testing_support::TempDir dir;
    testing_support::TestWorld world;
    std::shared_ptr<SkinDataZ> skinA, skinB;
};

TEST_F(CharacterGraphicTest, ChangingSkinWithAJetpackOnMovesTheJetpackToTheNewModel) {
    CharacterGraphicQv* g = Holder();
    // Speed and view are set while there is no model yet, so the holder has to keep them for the
    // models that come later.
    g->SetSpeed(1);
    g->ToggleView(false);
    int destroyed = 0;
    std::vector<CharacterModelQv*> changed;
    auto s1 = g->OnDestroyOldModel.Subscribe([&] { ++destroyed; });
    auto s2 = g->OnChangeModel.Subscribe([&](CharacterModelQv* m) { changed.push_back(m); });

    CharacterModelQv* a = g->ChangeModel(skinA);
    ASSERT_NE(a, nullptr);
    g->SetVehicle(Jetpack(20));
    ASSERT_EQ(a->vehicleModels.size(), 1u);
    KeloExtension::RecyclableObject* part = a->vehicleModels[0].Get();

    CharacterModelQv* b = g->ChangeModel(skinB);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    // Two changes but one notice, because the first change had no old model to replace.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(changed, (std::vector<CharacterModelQv*>{a, b}));
    EXPECT_TRUE(a->IsInPool());
    EXPECT_TRUE(a->vehicleModels.empty());
    EXPECT_EQ(g->GetModel(), b);
    EXPECT_EQ(b->GetTransform().Parent(), g->main.Get());

    // The new model wears the (reused) part on its own slot, shown, and keeps speed and view.
    ASSERT_EQ(b->vehicleModels.size(), 1u);
    EXPECT_EQ(b->vehicleModels[0].Get(), part);
    EXPECT_EQ(part->GetTransform().Parent(), JetSlot(b));
    EXPECT_TRUE(part->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(b->currentVehicle, g->CurrentVehicle);
    EXPECT_FLOAT_EQ(b->Animator()->targetMoveSpeed, 1.0f);
    EXPECT_FALSE(b->graphics[0]->ActiveSelf());
}

TEST_F(CharacterGraphicTest, ASkinWithoutAModelKeepsTheCurrentModel) {
    CharacterGraphicQv* g = Holder();
    CharacterModelQv* a = g->ChangeModel(skinA);
    auto bare = std::make_shared<SkinDataZ>();
    // The call returns the model already worn instead of null, so callers still get a usable
    // model.
    EXPECT_EQ(g->ChangeModel(bare), a);
    EXPECT_FALSE(a->IsInPool());
}

TEST_F(CharacterGraphicTest, AVehicleEquippedWhileAnotherRunsKeepsItsWholeTime) {
    CharacterGraphicQv* g = Holder();
    g->ChangeModel(skinA);
    std::vector<bool> fly;
    // The event is static and therefore shared by all holders; with a single holder here, the
    // recorded values can only come from it.
    auto sub = CharacterGraphicQv::OnToggleFly.Subscribe([&](bool f) { fly.push_back(f); });

    g->SetVehicle(Jetpack(10));
    Seconds(6);
    auto second = Jetpack(10);
    g->SetVehicle(second);
    // This is 11 s after the first jetpack went on and 5 s into the second, so a timer left over
    // from the first would have ended the vehicle by now.
    Seconds(5);  // past the first vehicle's end
    EXPECT_EQ(g->CurrentVehicle, second);
    EXPECT_EQ(g->GetModel()->vehicleModels.size(), 1u);
    // The second jetpack has now run 10.5 s of its 10.
    Seconds(5.5);  // past the second's
    EXPECT_FALSE(g->HasVehicle());
    EXPECT_TRUE(g->GetModel()->vehicleModels.empty());
    // Each equip reports true, and false comes once at the very end: replacing a running vehicle
    // does not report a stop in between.
    EXPECT_EQ(fly, (std::vector<bool>{true, true, false}));
}

TEST_F(CharacterGraphicTest, HidingOneModelsVehicleDoesNotStopAnothersScaleIn) {
    CharacterGraphicQv* g1 = Holder();
    CharacterGraphicQv* g2 = Holder();
    CharacterModelQv* m1 = g1->ChangeModel(skinA);
    CharacterModelQv* m2 = g2->ChangeModel(skinB);
    g1->SetVehicle(Jetpack(20));
    g2->SetVehicle(Jetpack(20));
    // A single step, so both slots are still scaling in when the first one is hidden.
    Seconds(0.1);
    m1->ActiveVehicle(false);  // the first player starts climbing
    EXPECT_FALSE(JetSlot(m1)->GetGameObject().ActiveSelf());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(JetSlot(m2)->LocalScale().x, 1.0f);
    EXPECT_TRUE(JetSlot(m2)->GetGameObject().ActiveSelf());

    // Back from the climb: the slot scales in from 0 again.
    m1->ActiveVehicle(true);
    // Checked before any step, so the call itself has to reset the scale to 0 for the slot to grow
    // again.
    EXPECT_FLOAT_EQ(JetSlot(m1)->LocalScale().x, 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(JetSlot(m1)->LocalScale().x, 1.0f);
}

TEST_F(CharacterGraphicTest, AnAlwaysOnVehicleStaysShownWhileClimbing) {
    CharacterGraphicQv* g = Holder();
    CharacterModelQv* m = g->ChangeModel(skinA);
    auto v = Jetpack(20);
    // With this flag set, the request to hide below is ignored: the slot stays active and
    // vehicleActive stays true.
    v->AlwayTurnOn = true;
    g->SetVehicle(v);
    m->ActiveVehicle(false);
    EXPECT_TRUE(JetSlot(m)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m->vehicleActive);
}

}  // namespace
