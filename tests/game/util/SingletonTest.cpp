/*
 * Checks how component singletons register and clear themselves, how the pause counter drives the
 * time scale, and what survives a scene switch. The fixture registers the game on a runtime of its
 * own, and the tests create objects in it and read the static accessors back. Destroy takes effect
 * during a later frame, while DestroyImmediate acts within the call, so the tests step a frame
 * only after the former and after scene switches.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/GameModule.h"
#include "game/util/AutoInstantiateSingletonKelo.h"
#include "game/util/DontDestroyTag.h"
#include "game/util/KeloEManager.h"
#include "game/util/Singleton.h"

using KeloExtension::KeloEManager;

namespace {

class TestManager : public KeloExtension::Singleton<TestManager> {
public:
    int setUps = 0;

protected:
    void SetUp() override { ++setUps; }
};

class TestService : public KeloExtension::AutoInstantiateSingletonKelo<TestService> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { game::RegisterGame(runtime); }
    engine::Runtime runtime;
};

TEST_F(SingletonTest, LaterInstancesReplaceEarlierOnesAndOnlyTheCurrentOneClears) {
    EXPECT_EQ(TestManager::Ins(), nullptr);
    auto* first = engine::GameObject::Create("A").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Ins(), first);
    auto* second = engine::GameObject::Create("B").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Ins(), second);
    EXPECT_EQ(first->setUps, 1);
    EXPECT_EQ(second->setUps, 1);

    // The current instance is B by now, so taking A away must leave the pointer alone. Clearing it
    // without first comparing it with the dying instance would lose B.
    engine::GameObject::DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(TestManager::Ins(), second);
    engine::GameObject::DestroyImmediate(&second->GetGameObject());
    EXPECT_EQ(TestManager::Ins(), nullptr);
}

TEST_F(SingletonTest, AutoCreatedInstancesArePersistentAndComeBackAfterADestroy) {
    auto& placed = engine::GameObject::Create("Placed");
    placed.AddComponent<TestService>();
    EXPECT_FALSE(TestService::Exists());  // placed by hand: not registered

    TestService* service = TestService::Ins();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetGameObject().Name(), "[Kelo Extension] TestService");
    EXPECT_EQ(TestService::Ins(), service);
    EXPECT_EQ(KeloEManager::Ins()->GetGameObject().Name(), "[Kelo Extension] KeloEManager");

    // The reference turns false once its object is gone. Ins() alone could not show a loss,
    // because it would build a replacement.
    engine::Ref<TestService> ref(service);
    runtime.NewScene("Next");
    runtime.Frames(1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(TestService::Ins(), service);

    engine::GameObject::Destroy(&service->GetGameObject());
    TestService* again = TestService::Ins();  // still being destroyed this frame: a new one
    EXPECT_NE(again, service);
    runtime.Frames(1);
    // The old object's late teardown must not clear the pointer, which already names the
    // replacement.
    EXPECT_FALSE(ref);
    EXPECT_EQ(TestService::Ins(), again);
}

TEST_F(SingletonTest, PauseCounterFreezesTimeUntilEveryPauseIsUndone) {
    KeloEManager* pauses = KeloEManager::Ins();
    pauses->Pause();
    pauses->Pause();
    pauses->UnPause();
    EXPECT_TRUE(pauses->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    pauses->UnPause();
    EXPECT_FALSE(pauses->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // The count has to stop at zero. If this call took it to -1, the next Pause would bring it
    // back to 0 and time would keep running.
    pauses->UnPause();  // one too many
    pauses->Pause();
    EXPECT_TRUE(pauses->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(SingletonTest, PersistentMarkerKeepsItsWholeTreeAcrossSceneSwitches) {
    auto& root = engine::GameObject::Create("[Persistent]");
    auto& child = engine::GameObject::Create("Managers", &root.GetTransform());
    // The marker sits on the child while the check is on the root, so persistence has to climb to
    // the top of the tree.
    child.AddComponent<DontDestroyTag>();
    auto& other = engine::GameObject::Create("World");
    engine::Ref<engine::GameObject> rootRef(&root), otherRef(&other);
    runtime.NewScene("Next");
    runtime.Frames(1);
    EXPECT_TRUE(rootRef);
    EXPECT_FALSE(otherRef);
}

}  // namespace
