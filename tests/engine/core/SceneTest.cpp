/*
 * Checks the replacement of one scene by another, including what survives and what happens if the
 * new scene cannot be found. The scenes are small JSON files whose SceneProbe components write
 * labelled lines into a shared list, so the order of teardown and creation can be compared. A load
 * is requested first and carried out by the next world.Step, after which the operation reports
 * whether it is done or has failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Global because the probes are created by the loader and have no link to the test; SetUp empties
// it.
std::vector<std::string> events;

class SceneProbe : public Behaviour {
public:
    std::string label;
    // The label is read from the scene file before Awake runs, which lets even the first line
    // carry it.
    void Fields(FieldVisitor& v) override { v("label", label); }
    void Awake() override { events.push_back(label + ".Awake"); }
    void Start() override { events.push_back(label + ".Start"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        TypeRegistry::RegisterComponent<SceneProbe>("SceneProbe");
        dir.Write("ProjectSettings/Project.json", R"({"firstScene": "One"})");
        dir.Write("Scenes/One.json", R"({"type": "Scene", "objects": [
            {"name": "Keeper", "components": [{"type": "SceneProbe", "label": "keeper"}]},
            {"name": "Local", "components": [{"type": "SceneProbe", "label": "one"}]}]})");
        dir.Write("Scenes/Two.json", R"({"type": "Scene", "objects": [
            {"name": "Local", "components": [{"type": "SceneProbe", "label": "two"}]}]})");
        world.runtime.GetResources().SetRoot(dir.Path());
    }
    TempDir dir;
    TestWorld world;
};

TEST_F(SceneTest, ReplacementDestroysTheOldSceneBeforeCreatingTheNewOne) {
    world.runtime.LoadSceneAsync("One");
    world.Step();
    GameObject* keeper = world.runtime.FindByName("Keeper");
    ASSERT_NE(keeper, nullptr);
    SceneManager::DontDestroyOnLoad(*keeper);
    std::vector<std::string> loaded;
    // Subscribed once "One" is already loaded, so the list is expected to hold "Two" alone.
    Subscription s = world.runtime.OnSceneLoaded().Subscribe([&](const Scene& scene) { loaded.push_back(scene.name); });
    // Gives the first scene a further frame before the list is cleared, keeping its Start lines
    // out of the comparison.
    world.Step();
    events.clear();

    AsyncOperation op = SceneManager::LoadSceneAsync("Two");
    EXPECT_FALSE(op.IsDone());
    world.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Failed());
    // The old object is gone before the new one awakes. There is no "keeper.OnDestroy", and
    // "two.Start" waits for the following frame.
    EXPECT_EQ(events, (std::vector<std::string>{"one.OnDestroy", "two.Awake"}));
    EXPECT_EQ(loaded, std::vector<std::string>{"Two"});
    EXPECT_EQ(world.runtime.FindByName("Keeper"), keeper) << "persistent objects survive";
    EXPECT_EQ(SceneManager::ActiveScene().name, "Two");
    world.Step();
    EXPECT_EQ(events.back(), "two.Start");
}

TEST_F(SceneTest, MissingSceneKeepsTheCurrentOne) {
    world.runtime.LoadSceneAsync("One");
    world.Step();
    LogCapture log;
    AsyncOperation op = SceneManager::LoadSceneAsync("Nowhere");
    world.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_EQ(log.Count("Nowhere"), 1);
    // A failed load must leave the old scene untouched: the lookup of the new one has to fail
    // before anything is destroyed.
    EXPECT_NE(world.runtime.FindByName("Local"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().name, "One");
}

}  // namespace
