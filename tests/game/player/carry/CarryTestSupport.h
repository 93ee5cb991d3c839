#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/WorldDataZ.h"
#include "game/player/PlayerTestSupport.h"
#include "game/player/carry/BackPackQv.h"
#include "game/player/carry/ItemHolderQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/player/carry/StorageManagerQv.h"
#include "game/util/PoolObjects.h"
#include "game/world/interact/InteractableTriggerQv.h"

namespace carry_test {

// The player of PlayerTest with its storage (hand and back on the player's own objects), the
// shipped data lists loaded, and a world of its own whose items are records made here: A, B, C
// and M (must hold), each shown with the shipped key's template.
class CarryTest : public player_test::PlayerTest {
public:
    void AddParts(engine::GameObject& root, PlayerQv& p) override {
        engine::GameObject& s = engine::GameObject::Create("Storage", &root.GetTransform());
        storage = s.AddComponent<StorageManagerQv>();
        hand = engine::GameObject::Create("Hand", &s.GetTransform()).AddComponent<ItemHolderQv>();
        back = engine::GameObject::Create("Back", &s.GetTransform()).AddComponent<BackPackQv>();
        storage->holder = engine::Ref<ItemHolderQv>(hand);
        storage->backpack = engine::Ref<BackPackQv>(back);
        p.storage = engine::Ref<StorageManagerQv>(storage);
        engine::GameObject& reachObject = engine::GameObject::Create("Reach", &root.GetTransform());
        reachObject.SetLayer(2);  // IgnoreRaycast, as in the player template
        reachObject.GetTransform().SetLocalPosition({0, 0.9f, 0.45f});
        auto* sphere = reachObject.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.9f);
        sphere->SetTrigger(true);
        reach = reachObject.AddComponent<InteractableTriggerQv>();
        p.attacker = engine::Ref<InteractableTriggerQv>(reach);
    }
    void SetUp() override {
        PlayerTest::SetUp();
        data = engine::GameObject::Create("Data").AddComponent<DataManagerQv>();
        for (int i = 0; i < 300 && !data->IsLoaded(); ++i) Frames(1);
        ASSERT_TRUE(data->IsLoaded());
        Frames(1);  // the player dresses in the skin in use: its model's animator from now on
        model = graphic->GetModel();
        characterAnimator = model->Animator();
        keyTemplate = engine::Resources::Load<engine::Template>("Prefabs/Items/KeyGold");
        ASSERT_TRUE(keyTemplate);
        items = std::make_shared<ListItemDataZ>();
        world = std::make_shared<WorldDataZ>();
        for (const char* id : {"A", "B", "C", "M"}) {
            auto r = game_test::MakeRecord<ItemDataZ>(id);
            r->InfinityQuantity = false;
            r->ItemTemplate = keyTemplate;
            r->mustHold = std::string(id) == "M";
            items->Datas.push_back(r);
            world->Items.push_back(r);
        }
        data->Items = items;
        WorldDataZ::SetCurrentSource([w = world] { return w; });
    }

    std::shared_ptr<ItemDataZ> Record(const std::string& id) const { return items->GetData(id); }
    // A copy of `id` as the world would hand it over (not yet taken: quantity unchanged).
    ItemQv* Copy(const std::string& id, bool replace = false) {
        auto* item = KeloExtension::PoolObjects::Ins()->Spawn<ItemQv>(keyTemplate);
        item->Data = Record(id);
        item->Replace = replace;
        return item;
    }
    // Takes `id` as a pick-up would: quantity + 1, the copy to the collect rule.
    ItemQv* Take(const std::string& id, bool replace = false) {
        ItemQv* item = Copy(id, replace);
        Record(id)->Collect(1);
        storage->Collect(item);
        return item;
    }
    // "A" for a hand holding A, "" for an empty one.
    std::string HandID() const {
        ItemQv* item = hand->HoldingItem();
        return item && item->Data ? item->Data->ID : "";
    }
    // The back's record ids, bottom first, space-separated.
    std::string BackIDs() const {
        std::string ids;
        for (const auto& item : back->Items()) ids += (ids.empty() ? "" : " ") + item->Data->ID;
        return ids;
    }

    StorageManagerQv* storage = nullptr;
    ItemHolderQv* hand = nullptr;
    BackPackQv* back = nullptr;
    InteractableTriggerQv* reach = nullptr;
    DataManagerQv* data = nullptr;
    std::shared_ptr<engine::Template> keyTemplate;
    std::shared_ptr<ListItemDataZ> items;
    std::shared_ptr<WorldDataZ> world;
};

}  // namespace carry_test
