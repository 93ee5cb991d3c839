#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Item : public Component {};

struct RegistryTest : ::testing::Test {
    testing_support::TestWorld world;
    std::vector<Item*> items;  // a, b, c, ... in creation order
    Registry<Item> registry;
    RegistryTest() {
        for (int i = 0; i < 7; ++i)
            items.push_back(GameObject::Create(std::string(1, 'a' + i)).AddComponent<Item>());
    }
    std::string Names(const std::vector<Item*>& list) const {
        std::string out;
        for (Item* it : list) out += it ? it->GetGameObject().Name() : "_";
        return out;
    }
};

TEST_F(RegistryTest, KeepsCreationOrderWhateverTheOrderOfJoining) {
    for (int i : {2, 0, 4, 1, 3}) registry.Add(items[i]);
    EXPECT_EQ(Names(registry.Items()), "abcde");
    EXPECT_EQ(registry.First(), items[0]);
    registry.Remove(items[0]);
    registry.Remove(items[6]);  // never joined: nothing happens
    EXPECT_EQ(Names(registry.Items()), "bcde");
    EXPECT_EQ(registry.First(), items[1]);
    EXPECT_EQ(registry.Size(), 4u);
}

// What code run by a walk does to the registry: removals count at once, joins after the walk
// (the outermost one, when walks nest).
TEST_F(RegistryTest, AWalkSkipsWhatItsCodeRemovesAndAddsWhatItAddsWhenItEnds) {
    for (int i = 0; i < 5; ++i) registry.Add(items[i]);
    std::string visited;
    registry.ForEach([&](Item& it) {
        visited += it.GetGameObject().Name();
        if (&it == items[1]) {
            registry.Remove(items[3]);  // ahead: skipped
            registry.Remove(items[0]);  // behind: already visited
            registry.Remove(items[1]);  // itself
            registry.Add(items[5]);     // joins after the walk
            registry.Add(items[6]);
            registry.Remove(items[6]);       // joined and left within the walk
            EXPECT_EQ(registry.Size(), 3u);  // c, e and f
            EXPECT_EQ(registry.First(), items[2]);
            std::string inner;
            registry.ForEach([&](Item& i) { inner += i.GetGameObject().Name(); });
            EXPECT_EQ(inner, "ce");
        }
    });
    EXPECT_EQ(visited, "abce");
    EXPECT_EQ(Names(registry.Items()), "cef");
}

}  // namespace
