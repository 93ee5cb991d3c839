/*
 * Tests shop lists and their entries: which entry counts as in use, what owning an entry sets off,
 * how the list queries sort entries by their unlocked and owned flags, and how skin progress leads
 * to an unlock. The fixture builds a list called "Skins" with three skins, each linked back to
 * that list. Tests change the state through saved preferences or calls on the entries, then check
 * the list's answers, the change event and the logged analytics.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/data/HatDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SkinDataZ.h"

using game_test::MakeRecord;

namespace {

class ShopDataTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        skins = MakeRecord<ListShopDataZ>("Skins");
        for (const char* id : {"runner", "ninja", "robot"}) {
            auto skin = MakeRecord<SkinDataZ>(id);
            // The link runs both ways: the list holds the skin, and the skin knows its list, under
            // whose ID its change of use is announced.
            skin->SetManager(skins);
            skins->Datas.push_back(skin);
        }
    }
    // The downcast is unchecked. It holds because SetUp puts only SkinDataZ records in this list,
    // and the index must stay below its size.
    std::shared_ptr<SkinDataZ> Skin(size_t i) const {
        return std::static_pointer_cast<SkinDataZ>(skins->Datas[i]);
    }
    std::shared_ptr<ListShopDataZ> skins;
};

TEST_F(ShopDataTest, EntryInUseIsTheSavedOneWhileItExistsElseTheFirst) {
    struct Case {
        const char* what;
        const char* saved;  // nullptr: nothing saved
        const char* usingId;
        size_t usingIndex;
    };
    // With an unknown saved ID the two queries part: UsingID still returns the saved text, while
    // Using falls back to the first entry.
    const Case cases[] = {
        {"nothing saved", nullptr, "runner", 0},
        {"a valid saved ID", "robot", "robot", 2},
        {"an unknown saved ID", "retired_skin", "retired_skin", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        if (c.saved) engine::Prefs::SetString("using_item_Skins", c.saved);
        EXPECT_EQ(skins->UsingID(), c.usingId);
        EXPECT_EQ(skins->Using(), skins->Datas[c.usingIndex]);
        for (size_t i = 0; i < skins->Datas.size(); ++i) {
            // Both conditions are needed: for the unknown ID, Using returns the runner but no
            // entry reports itself as in use.
            EXPECT_EQ(skins->Datas[i]->IsUsing(), i == c.usingIndex && c.usingId == skins->Datas[i]->ID);
        }
    }
    EXPECT_EQ(MakeRecord<ListShopDataZ>("Empty")->Using(), nullptr);
}

TEST_F(ShopDataTest, OwningAnEntryLogsItAndMakesItTheEntryInUse) {
    auto hats = MakeRecord<ListShopDataZ>("Hats");
    auto crown = MakeRecord<HatDataZ>("crown");
    crown->SetManager(hats);
    // The crown is placed second so that it cannot pass for the entry in use merely through the
    // fall-back to the first one.
    hats->Datas = {MakeRecord<HatDataZ>("none"), crown};
    Skin(1)->FeaturesToOwn = {crown};  // buying the ninja also gives the crown

    std::vector<std::string> changes;
    auto sub = ListShopDataZ::OnChangeUsing.Subscribe([&](const std::string& listId, ShopDataZ* data) {
        auto list = listId == "Skins" ? skins : hats;
        changes.push_back(listId + ":" + data->ID + (list->UsingID() == data->ID ? " saved" : " unsaved"));
    });

    Skin(1)->Own("");

    // The crown given along with the ninja is finished first, then the ninja itself. "saved" shows
    // that the list already held the new ID when its event was raised.
    EXPECT_EQ(changes, (std::vector<std::string>{"Hats:crown saved", "Skins:ninja saved"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"own", "own"}));
    EXPECT_EQ(GameAnalytics::Recorded()[0].params[0].TextValue(), "crown");
    EXPECT_EQ(GameAnalytics::Recorded()[1].params[0].name, "id");
    EXPECT_EQ(GameAnalytics::Recorded()[1].params[0].TextValue(), "ninja");
    EXPECT_TRUE(Skin(1)->IsUsing());
    EXPECT_TRUE(crown->IsUsing());
    Skin(1)->FeaturesToOwn.clear();
}

TEST_F(ShopDataTest, ListQueriesFollowTheSavedFlags) {
    Skin(0)->DefaultUnlocked = Skin(0)->DefaultOwned = true;
    EXPECT_EQ(skins->LockedSkin(), Skin(1));
    // An entry can be owned once it is unlocked and not yet owned. The runner is already owned and
    // the other two are still locked, so none qualifies.
    EXPECT_TRUE(skins->GetCanOwnSkins().empty());
    ASSERT_EQ(skins->OwnedSkins().size(), 1u);

    Skin(1)->Unlock();
    Skin(2)->Unlock();
    EXPECT_EQ(skins->LockedSkin(), nullptr);
    EXPECT_EQ(skins->GetCanOwnSkins().size(), 2u);
    // No entry is locked any more, yet two are returned: this query goes by ownership, and it
    // empties only once both have been owned.
    EXPECT_EQ(ShopDataExtension::LockedDatas(skins->Datas).size(), 2u);

    Skin(1)->Own("");
    Skin(2)->Own("");
    EXPECT_TRUE(skins->GetCanOwnSkins().empty());
    EXPECT_TRUE(ShopDataExtension::LockedDatas(skins->Datas).empty());
    EXPECT_EQ(skins->Using(), Skin(2));  // the last owned is in use
}

TEST_F(ShopDataTest, SkinProgressCountsTowardsItsTotal) {
    auto skin = Skin(1);
    skin->TotalUnlockProgress = 4;
    EXPECT_FALSE(skin->CanUnlock());
    skin->SetUnlockProgress(3);
    EXPECT_FLOAT_EQ(skin->UnlockPercent(), 0.75f);
    EXPECT_FALSE(skin->CanUnlock());
    skin->SetUnlockProgress(5);
    // The setter replaces the count rather than adding to it, and the share is not capped: 5 of 4
    // gives 1.25.
    EXPECT_FLOAT_EQ(skin->UnlockPercent(), 1.25f);
    EXPECT_TRUE(skin->CanUnlock());
    EXPECT_EQ(engine::Prefs::GetInt("get_skin_progress_ninja"), 5);
}

}  // namespace
