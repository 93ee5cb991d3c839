/*
 * Checks which enter, stay and exit calls a trigger volume and its visitor receive, and in which
 * order. A TriggerLog on each object records its calls as strings; a test moves, disables,
 * destroys or relayers an object, runs fixed steps, then takes the log and compares it with the
 * exact list expected. Leaving by movement or by a layer change is reported as an exit, while
 * leaving by being disabled, deactivated or destroyed is silent. Transform writes take effect at
 * the next fixed step, so a step must come between a change and its check.
 */
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using namespace engine;

// Writes every trigger call it gets as "enter Other" / "stay Other" / "exit Other".
class TriggerLog final : public Component {
public:
    std::vector<std::string> calls;
    // Optional hook, run after the call has been recorded, so the entry is in the log even when
    // the hook destroys the other object.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        calls.push_back("enter " + other.GetGameObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { calls.push_back("stay " + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.GetGameObject().Name()); }
    // Empties the log while returning it, so each check covers just the calls made since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

// Sets up a trigger box reaching from -1 to 1 on each axis and a sphere of radius 0.5 that starts
// well outside it, each with its own log. The raw pointers do not own the objects, so a test that
// destroys one must stop using its pointers once it is freed.
class PhysicsTriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        zone = &Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneLog = zone->AddComponent<TriggerLog>();
        mover = &Sphere("Mover", {5, 0, 0}, 0.5f);
        moverLog = mover->AddComponent<TriggerLog>();
        FixedSteps();
    }
    void MoveTo(GameObject& go, glm::vec3 p) { go.GetTransform().SetPosition(p); }

    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* moverLog = nullptr;
};

TEST_F(PhysicsTriggerTest, MoveInStayMoveOutReachBothObjects) {
    MoveTo(*mover, {1.55f, 0, 0});  // 0.05 from the face: not yet in
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{});
    // The sphere now reaches in to x = 0.7, past the face at 1. Of the three steps the first gives
    // the enter and the other two give a stay each.
    MoveTo(*mover, {1.2f, 0, 0});
    FixedSteps(3);
    EXPECT_EQ(zoneLog->Take(), (Calls{"enter Mover", "stay Mover", "stay Mover"}));
    EXPECT_EQ(moverLog->Take(), (Calls{"enter Zone", "stay Zone", "stay Zone"}));
    MoveTo(*mover, {0, 5, 0});
    // The second step shows that the exit comes once and that no stay follows it.
    FixedSteps(2);
    EXPECT_EQ(zoneLog->Take(), Calls{"exit Mover"});
    EXPECT_EQ(moverLog->Take(), Calls{"exit Zone"});
}

TEST_F(PhysicsTriggerTest, DisableDeactivateAndDestroyLeaveSilently) {
    MoveTo(*mover, {0, 0, 0});
    FixedSteps();
    ASSERT_EQ(zoneLog->Take(), Calls{"enter Mover"});

    mover->GetComponent<SphereCollider>()->SetEnabled(false);
    FixedSteps(2);
    EXPECT_EQ(zoneLog->Take(), Calls{}) << "disabled: no exit";
    mover->GetComponent<SphereCollider>()->SetEnabled(true);
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{"enter Mover"}) << "re-enabled inside: enter at the next step";

    mover->SetActive(false);
    FixedSteps(2);
    EXPECT_EQ(zoneLog->Take(), Calls{}) << "deactivated: no exit";
    mover->SetActive(true);
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{"enter Mover"});

    GameObject::Destroy(mover);
    // Destroy leaves the object in memory until the end of the frame, and a fixed step does not
    // end the frame. This step therefore runs with the object still there but already marked.
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{}) << "being destroyed: nothing more";
    world.Step();  // end of frame frees it
    FixedSteps(2);
    EXPECT_EQ(zoneLog->Take(), Calls{});
    // The silent exits must also drop the stored pairs, or the world would keep entries for a
    // freed object.
    EXPECT_EQ(World().TriggerPairCount(), 0);
}

TEST_F(PhysicsTriggerTest, TriggerDisabledWhileOccupiedLeavesSilently) {
    MoveTo(*mover, {0, 0, 0});
    FixedSteps();
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    FixedSteps();
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    FixedSteps();
    // The mover never moved and its log was not taken in between, so two enters with no exit show
    // that the first pair ended silently and a second one formed.
    EXPECT_EQ(moverLog->Take(), (Calls{"enter Zone", "enter Zone"}));
}

TEST_F(PhysicsTriggerTest, TeleportedControllerExitsOldVolumesAndEntersNew) {
    auto& far = Box("FarZone", {20, 0, 0}, {2, 2, 2}, true);
    auto* farLog = far.AddComponent<TriggerLog>();
    auto& cc = Controller({0, -1, 0}, 0.3f, 1.5f);
    auto* ccLog = cc.GetGameObject().AddComponent<TriggerLog>();
    FixedSteps();
    ASSERT_EQ(zoneLog->Take(), Calls{"enter Player"});
    // The position is written while the controller is disabled, so the old pair is already gone
    // and the zone gets no exit. The second half of the test writes it while enabled and does get
    // one.
    cc.SetEnabled(false);
    cc.GetTransform().SetPosition({20, -1, 0});
    cc.SetEnabled(true);
    FixedSteps();
    // Disabling left the old pair silently; the new place is entered.
    EXPECT_EQ(zoneLog->Take(), Calls{});
    EXPECT_EQ(farLog->Take(), Calls{"enter Player"});
    EXPECT_EQ(ccLog->Take(), (Calls{"enter Zone", "enter FarZone"}));
    // Written while enabled, the position is a teleport too: exit there, enter here.
    cc.GetTransform().SetPosition({0, -1, 0});
    FixedSteps();
    EXPECT_EQ(farLog->Take(), Calls{"exit Player"});
    EXPECT_EQ(zoneLog->Take(), Calls{"enter Player"});
}

TEST_F(PhysicsTriggerTest, HandlersMayDestroyOrDisableTheOtherObject) {
    auto& second = Sphere("Second", {5, 0, 3}, 0.5f);
    auto* secondLog = second.AddComponent<TriggerLog>();
    FixedSteps();
    zoneLog->onEnter = [](Collider& other) {
        // Destroy defers the freeing, so reading the name again on the next line is still valid.
        // DestroyImmediate frees the object at once, so it has to be the last use of other.
        if (other.GetGameObject().Name() == "Mover") GameObject::Destroy(&other.GetGameObject());
        if (other.GetGameObject().Name() == "Second") GameObject::DestroyImmediate(&other.GetGameObject());
    };
    MoveTo(*mover, {0, 0, 0});
    MoveTo(second, {0, 0, 0.5f});
    // Both spheres enter in the same step, so the handler destroys objects while the world is
    // still delivering that step's calls.
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), (Calls{"enter Mover", "enter Second"}));
    // The zone is told first and destroys the mover, so the mover's own enter is skipped. Its log
    // can still be read here because the object is freed later, by world.Step().
    EXPECT_EQ(moverLog->Take(), Calls{}) << "destroyed before its turn";
    (void)secondLog;  // freed by DestroyImmediate
    FixedSteps(2);
    EXPECT_EQ(zoneLog->Take(), Calls{});
    world.Step();
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{});
    EXPECT_EQ(World().TriggerPairCount(), 0);
}

TEST_F(PhysicsTriggerTest, LayerMatrixKeepsPairsApart) {
    int a = LayerMask::NameToLayer("Player"), b = LayerMask::NameToLayer("Item");
    mover->SetLayer(a);
    zone->SetLayer(b);
    // Turned off before the mover goes in, so the pair is refused from the start and not ended
    // later.
    World().SetLayerCollision(a, b, false);
    MoveTo(*mover, {0, 0, 0});
    FixedSteps(2);
    EXPECT_EQ(zoneLog->Take(), Calls{});
    World().SetLayerCollision(a, b, true);
    MoveTo(*mover, {0.1f, 0, 0});  // a move forms the pair again
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{"enter Mover"});
    mover->SetLayer(LayerMask::NameToLayer("Camera"));
    // Both the new layer and its matrix entry are set before the step, which then finds the
    // overlapping pair no longer allowed. Unlike disabling, this reports an exit.
    World().SetLayerCollision(LayerMask::NameToLayer("Camera"), b, false);
    FixedSteps();
    EXPECT_EQ(zoneLog->Take(), Calls{"exit Mover"}) << "a layer change ends the pair at the next step";
}

TEST_F(PhysicsTriggerTest, TheFrameLoopDeliversThroughTheFixedStep) {
    MoveTo(*mover, {0, 0, 0});
    world.Step(3, 0.02);
    auto calls = zoneLog->Take();
    // Just the first call is compared, so the test does not depend on how many fixed steps three
    // frames run.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "enter Mover");
}

}  // namespace
}  // namespace physics_test
