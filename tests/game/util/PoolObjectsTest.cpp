/*
 * Checks the pool that hands out template instances and takes them back for reuse. Spawn takes an
 * idle instance from the queue of the template's pool name or builds a new one; Recycle switches
 * the instance off, moves it under the pool object and puts it in that queue. The fixture writes
 * its own small templates into a temporary folder, and CountingRecyclable counts the callbacks, so
 * a test can tell a reused instance (a second spawn, still one awake) from a new one. Time is
 * driven in fixed frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameModule.h"
#include "game/util/KeloEManager.h"
#include "game/util/PoolObjects.h"
#include "support/TestWorld.h"

using KeloExtension::PoolExtension;
using KeloExtension::PoolObjects;
using KeloExtension::RecyclableObject;

namespace {

// Counts the pool's calls.
class CountingRecyclable : public RecyclableObject {
public:
    void Awake() override { ++awakes; }
    void OnSpawn() override {
        ++spawns;
        RecyclableObject::OnSpawn();
    }
    void OnRecycled() override { ++recycles; }
    int awakes = 0, spawns = 0, recycles = 0;
};

// Found on the twin template alone, so it shows which template an instance was built from; it is
// also the type that Spark lacks in the wrong-type check.
class Marker : public engine::Component {};

class PoolObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::RegisterComponent<CountingRecyclable>("TestCountingRecyclable");
        engine::TypeRegistry::RegisterComponent<Marker>("TestPoolMarker");
        Template("Spark", R"({"name": "Spark", "components": [{"type": "TestCountingRecyclable"}]})");
        Template(
            "SparkTwin",
            R"({"name": "Spark", "components": [{"type": "TestCountingRecyclable"}, {"type": "TestPoolMarker"}]})");
        Template(
            "SparkNamed",
            R"({"name": "Spark", "components": [{"type": "TestCountingRecyclable", "poolName": "fx"}]})");
        Template("Timed", R"({"name": "Timed", "position": [1, 2, 3],
            "components": [{"type": "TestCountingRecyclable", "isAutoRecycle": true, "timeAutoRecycle": 2}]})");
        Template("TimedReal", R"({"name": "TimedReal",
            "components": [{"type": "TestCountingRecyclable", "isAutoRecycle": true, "timeAutoRecycle": 2, "unscaledTime": true}]})");
        runtime.GetResources().SetRoot(dir.Path());
        game::RegisterGame(runtime);
    }
    // Root is the JSON of the object itself, wrapped here as a template: Spark becomes
    // Prefabs/Spark.json, which Load asks for without the ending.
    void Template(const std::string& name, const std::string& root) {
        dir.Write("Prefabs/" + name + ".json", R"({"type": "Template", "root": )" + root + "}");
    }
    std::shared_ptr<engine::Template> Load(const std::string& name) {
        return engine::Resources::Load<engine::Template>("Prefabs/" + name);
    }
    // Uses find because indexing the map would add an empty pool for an unknown key; such a key
    // gives 0.
    size_t Idle(const std::string& key) {
        auto& pools = PoolObjects::Ins()->instantiatedObjects;
        auto it = pools.find(key);
        return it == pools.end() ? 0 : it->second.size();
    }
    // Rounded to whole frames: 0.7 s is 7 frames and 1.5 s is 15. The added 0.5 keeps a product
    // just under a whole number from losing a frame.
    void Seconds(double s) { runtime.Frames(static_cast<int>(s * 10 + 0.5), 0.1); }

    testing_support::TempDir dir;
    engine::Runtime runtime;
};

TEST_F(PoolObjectsTest, RecyclingTwiceEnqueuesOnceAndTheInstanceIsHandedOutAgain) {
    PoolObjects* pool = PoolObjects::Ins();
    auto* spark = pool->Spawn<CountingRecyclable>(Load("Spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->awakes, 1);
    EXPECT_EQ(spark->spawns, 1);
    EXPECT_FALSE(spark->IsInPool());
    EXPECT_EQ(spark->GetTransform().Parent(), nullptr);  // top of the active scene

    spark->Recycle();
    // Already idle by now, so this must neither queue it again nor call OnRecycled; a double entry
    // would give one object to two users.
    spark->Recycle();
    EXPECT_EQ(Idle("Spark"), 1u);
    EXPECT_EQ(spark->recycles, 1);
    EXPECT_TRUE(spark->IsInPool());
    EXPECT_FALSE(spark->GetGameObject().ActiveSelf());
    EXPECT_EQ(spark->GetTransform().Parent(), &pool->GetTransform());

    EXPECT_EQ(pool->Spawn<CountingRecyclable>(Load("Spark")), spark);
    EXPECT_EQ(spark->spawns, 2);
    EXPECT_EQ(spark->awakes, 1);
    EXPECT_TRUE(spark->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Idle("Spark"), 0u);
}

TEST_F(PoolObjectsTest, InstancesKeepTheirTemplatesPoolNameWhenRenamed) {
    PoolObjects* pool = PoolObjects::Ins();
    auto* plain = pool->Spawn<RecyclableObject>(Load("Spark"));
    auto* named = pool->Spawn<RecyclableObject>(Load("SparkNamed"));
    EXPECT_EQ(plain->poolName, "Spark");
    EXPECT_EQ(named->poolName, "fx");
    plain->GetGameObject().SetName("Spark (renamed)");
    plain->Recycle();
    named->Recycle();
    EXPECT_EQ(Idle("Spark"), 1u);
    EXPECT_EQ(Idle("fx"), 1u);
    EXPECT_EQ(Idle("Spark (renamed)"), 0u);
}

TEST_F(PoolObjectsTest, TemplatesWithTheSameObjectNameShareOnePoolUnlessNamed) {
    PoolObjects* pool = PoolObjects::Ins();
    auto* first = pool->Spawn<CountingRecyclable>(Load("Spark"));
    first->Recycle();

    // The twin shares Spark's pool: its first spawn reuses the idle Spark.
    EXPECT_EQ(pool->Spawn<CountingRecyclable>(Load("SparkTwin")), first);
    EXPECT_EQ(Idle("Spark"), 0u);
    auto* twin = pool->Spawn<CountingRecyclable>(Load("SparkTwin"));  // nothing idle: built from the twin
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin, first);
    EXPECT_NE(twin->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(twin->awakes, 1);
    // Back in the queue named Spark, as first will be below; that makes the two idle ones counted
    // at the end, since the fx spawn takes neither.
    twin->Recycle();

    first->Recycle();
    auto* named = pool->Spawn<CountingRecyclable>(Load("SparkNamed"));
    EXPECT_NE(named, first);
    EXPECT_NE(named, twin);
    EXPECT_EQ(Idle("Spark"), 2u) << "a named pool leaves the shared one alone";
}

TEST_F(PoolObjectsTest, SpawnOverloadsPlaceTheInstanceAfterOnSpawn) {
    PoolObjects* pool = PoolObjects::Ins();
    auto& parent = engine::GameObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});

    auto* fresh = pool->Spawn<RecyclableObject>(Load("Timed"), nullptr);
    EXPECT_EQ(fresh->GetTransform().Parent(), nullptr);
    EXPECT_EQ(fresh->GetTransform().LocalPosition(), glm::vec3(0));
    fresh->Recycle();

    // A null parent leaves the instance where it already is: a new one at the top of the scene, a
    // reused one under the pool. The local position becomes zero in both cases, not the template's
    // (1, 2, 3).
    auto* reused = pool->Spawn<RecyclableObject>(Load("Timed"), nullptr);
    ASSERT_EQ(reused, fresh);
    EXPECT_EQ(reused->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(reused->GetTransform().LocalPosition(), glm::vec3(0));
    reused->Recycle();

    auto* child = pool->Spawn<RecyclableObject>(Load("Timed"), &parent.GetTransform());
    EXPECT_EQ(child->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(child->GetTransform().Position(), glm::vec3(10, 0, 0));
    child->Recycle();

    auto* placed = pool->Spawn<RecyclableObject>(Load("Timed"), glm::vec3(4, 5, 6));
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(4, 5, 6));

    auto* fromTemplate = pool->Spawn<engine::GameObject>(Load("Timed"));  // a new one, at the authored place
    EXPECT_EQ(fromTemplate->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(PoolObjectsTest, AutoRecycleWaitsForGameTimeAndDiesWithAnEarlyRecycle) {
    PoolObjects* pool = PoolObjects::Ins();
    auto* timed = pool->Spawn<CountingRecyclable>(Load("Timed"));
    auto* real = pool->Spawn<CountingRecyclable>(Load("TimedReal"));
    // Stops game time right after both spawns. The 3 s that follow exceed the 2 s wait of the
    // unscaled instance, while the scaled one still has its full 2 s to go: not yet idle after 1.5
    // s, idle after 2.2 s.
    KeloExtension::KeloEManager::Ins()->Pause();
    Seconds(3);
    EXPECT_FALSE(timed->IsInPool());  // game time stood still
    EXPECT_TRUE(real->IsInPool());
    KeloExtension::KeloEManager::Ins()->UnPause();
    Seconds(1.5);
    EXPECT_FALSE(timed->IsInPool());
    Seconds(0.7);
    EXPECT_TRUE(timed->IsInPool());
    EXPECT_EQ(timed->recycles, 1);

    // Spawned again, recycled early after 1 s and spawned at once: only the new 2 s wait counts.
    ASSERT_EQ(pool->Spawn<CountingRecyclable>(Load("Timed")), timed);
    Seconds(1);
    timed->Recycle();
    ASSERT_EQ(pool->Spawn<CountingRecyclable>(Load("Timed")), timed);
    // Had the first wait survived, it would end 1 s after this latest spawn, inside these 1.5 s.
    // The recycles add up to three: the first timeout, the early one and the last timeout.
    Seconds(1.5);
    EXPECT_FALSE(timed->IsInPool());
    Seconds(0.7);
    EXPECT_TRUE(timed->IsInPool());
    EXPECT_EQ(timed->recycles, 3);
}

TEST_F(PoolObjectsTest, DestroyedIdleInstancesAreDroppedAndIdleOnesSurviveSceneSwitches) {
    PoolObjects* pool = PoolObjects::Ins();
    auto* gone = pool->Spawn<RecyclableObject>(Load("Spark"));
    gone->Recycle();
    engine::Ref<RecyclableObject> goneRef(gone);
    // Destroyed while its entry sits in the queue, so the next Spawn has to pass over a dead
    // reference and build anew.
    engine::GameObject::DestroyImmediate(&gone->GetGameObject());
    auto* fresh = pool->Spawn<RecyclableObject>(Load("Spark"));
    ASSERT_NE(fresh, nullptr);
    // Asked through the Ref, since a new object may be given the address of the destroyed one and
    // comparing pointers would prove nothing.
    EXPECT_FALSE(goneRef);

    auto* inUse = pool->Spawn<RecyclableObject>(Load("Spark"));
    engine::Ref<RecyclableObject> inUseRef(inUse), idleRef(fresh);
    fresh->Recycle();
    runtime.NewScene("Next");
    runtime.Frames(1);
    EXPECT_TRUE(idleRef);
    EXPECT_FALSE(inUseRef);  // in use at the top of the old scene: gone with it
    EXPECT_EQ(pool->Spawn<RecyclableObject>(Load("Spark")), fresh);
}

TEST_F(PoolObjectsTest, RecyleEmptiesTheListAndWrongTypesStayOutOfThePool) {
    PoolObjects* pool = PoolObjects::Ins();
    std::vector<RecyclableObject*> sparks;
    for (int i = 0; i < 3; ++i) sparks.push_back(pool->Spawn<RecyclableObject>(Load("Spark")));
    std::vector<RecyclableObject*> copy = sparks;
    PoolExtension::Recyle(sparks);
    EXPECT_TRUE(sparks.empty());
    for (auto* s : copy) EXPECT_TRUE(s->IsInPool());
    EXPECT_EQ(Idle("Spark"), 3u);

    // The type is checked after an instance has left the queue, which is why the idle count drops
    // from 3 to 2 although null comes back.
    EXPECT_EQ(pool->Spawn<Marker>(Load("Spark")), nullptr);
    EXPECT_EQ(Idle("Spark"), 2u);  // handed out, not a Marker, and left in use

    engine::LogCapture capture;
    EXPECT_EQ(pool->Spawn<RecyclableObject>(nullptr), nullptr);
    EXPECT_EQ(capture.Problems(), 1);
}

}  // namespace
