/*
 * Opens the checkpoint screen over a small skin list of the fixture's own, so each test knows
 * which skin is next and how far along it is. Opening takes the first locked skin one step further
 * and animates its text and bar from the old value to the new; closing pays the coins and releases
 * the pause. Since opening changes the saved progress, the number and order of openings matter in
 * every test that has a skin in progress.
 */
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataTestSupport.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/SkinDataZ.h"
#include "game/ui/screens/CheckPointGUIQv.h"

namespace {

using game_test::MakeRecord;

// A skin list of its own: the starter skin (unlocked and owned) and the skins in progress.
class CheckPointGUITest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        skins = MakeRecord<ListShopDataZ>("skins_test");
        // Unlocked from the start, so it is passed over as the next skin; with it alone in the
        // list, nextSkin is null.
        AddSkin("starter", 1)->DefaultUnlocked = true;
        DataManagerQv::Ins()->ShopSkins = skins;
    }
    // Skins are worked on in the order they are added. Each is linked both ways: it is told its
    // list, and the list holds it.
    std::shared_ptr<SkinDataZ> AddSkin(const std::string& id, int total) {
        auto skin = MakeRecord<SkinDataZ>(id);
        skin->TotalUnlockProgress = total;
        skin->SetManager(skins);
        skins->Datas.push_back(skin);
        return skin;
    }
    CheckPointGUIQv* OpenScreen() {
        CheckPointGUIQv* s = Open<CheckPointGUIQv>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    static std::string Percent(CheckPointGUIQv& s) { return s.skinProgressText->text; }
    // Calls Next directly, so it works whichever buttons are showing. Settling lets the screen
    // finish closing before the next opening.
    void CloseScreen(CheckPointGUIQv& s) {
        s.Next();
        Settle();
    }

    std::shared_ptr<ListShopDataZ> skins;
};

TEST_F(CheckPointGUITest, EachOpeningAdvancesTheNextSkinOneStep) {
    // saved is the progress before opening, and fillTo is (saved + 1) / total. With 1 of 8 saved,
    // the text starts at 12% (12.5 rounded to even) and ends at 25%, with the bar at 0.25.
    struct Case {
        int total, saved;
        const char *from, *to;
        float fillTo;
    };
    // Halves go to the even neighbour (12.5 → 12, 37.5 → 38, 62.5 → 62).
    const Case cases[] = {{3, 0, "0%", "33%", 1 / 3.0f}, {3, 1, "33%", "67%", 2 / 3.0f},
                          {3, 2, "67%", "100%", 1},      {8, 1, "12%", "25%", 0.25f},
                          {8, 3, "38%", "50%", 0.5f},    {8, 5, "62%", "75%", 0.75f}};
    std::shared_ptr<SkinDataZ> skin = AddSkin("runner", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + "/" + std::to_string(c.total));
        skin->TotalUnlockProgress = c.total;
        skin->SetUnlockProgress(c.saved);
        // The 2-of-3 case ends with this skin unlocked, and it is the one skin in progress here;
        // unless it is locked again, the 8-step cases have nothing to advance.
        skin->ResetData();  // locked again
        CheckPointGUIQv* s = OpenScreen();
        EXPECT_EQ(s->nextSkin, skin);
        EXPECT_EQ(Percent(*s), c.from);
        EXPECT_EQ(skin->UnlockProgress(), c.saved + 1);
        Seconds(CheckPointGUIQv::ProgressTime / 2);
        // The progress is already saved, so UnlockPercent is the new value, and one step less is
        // where the bar started: for 1 of 8, 0.25 - 0.125 = 0.125. Halfway through, the bar must
        // lie strictly between the two.
        EXPECT_GT(s->skinProgressImage->fillAmount, skin->UnlockPercent() - 1.0f / c.total);
        EXPECT_LT(s->skinProgressImage->fillAmount, c.fillTo);
        // Makes one and a half times ProgressTime in total, so the animation has ended.
        Seconds(CheckPointGUIQv::ProgressTime);
        EXPECT_EQ(Percent(*s), c.to);
        EXPECT_FLOAT_EQ(s->skinProgressImage->fillAmount, c.fillTo);
        EXPECT_EQ(Pauses(), 1);
        CloseScreen(*s);
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(CheckPointGUITest, TheCompletingStepUnlocksAndOffersTheSkinOnce) {
    std::shared_ptr<SkinDataZ> skin = AddSkin("runner", 3);
    AddSkin("later", 3);
    // Two openings bring the skin to 2 of 3, still locked, so the offer stays hidden. The third,
    // below, completes it.
    for (int i = 0; i < 2; ++i) {
        CheckPointGUIQv* s = OpenScreen();
        EXPECT_TRUE(Shown(s->continueButton.Get()));
        EXPECT_FALSE(Shown(s->getSkinButton.Get()));
        EXPECT_FALSE(Shown(s->nextButton.Get()));
        CloseScreen(*s);
    }
    CheckPointGUIQv* s = OpenScreen();
    Settle();
    EXPECT_TRUE(skin->IsUnlocked());
    EXPECT_FALSE(skin->IsOwned());
    EXPECT_FALSE(Shown(s->continueButton.Get()));
    EXPECT_TRUE(Shown(s->getSkinButton.Get()));
    EXPECT_TRUE(Shown(s->nextButton.Get()));

    ads->IsCheating = false;  // no ad: the offer stays
    Press(s->getSkinButton.Get());
    Settle();
    EXPECT_TRUE(IsOpen<CheckPointGUIQv>());
    EXPECT_FALSE(skin->IsOwned());

    ads->IsCheating = true;
    SkinDataZ* relayed = nullptr;
    // Subscribed before the press, to check that getting the skin also announces it as the one in
    // use, with the same object.
    auto sub = DataManagerQv::OnChangeUsingSkin.Subscribe([&](SkinDataZ* used) { relayed = used; });
    Press(s->getSkinButton.Get());
    Settle();
    EXPECT_TRUE(skin->IsOwned());
    EXPECT_TRUE(skin->IsUsing());
    EXPECT_EQ(relayed, skin.get());
    EXPECT_FALSE(IsOpen<CheckPointGUIQv>());
    EXPECT_EQ(Pauses(), 0);

    s = OpenScreen();  // the next locked skin is now in progress
    EXPECT_EQ(s->nextSkin->ID, "later");
}

TEST_F(CheckPointGUITest, WithEverySkinUnlockedOnlyContinueShows) {
    CheckPointGUIQv* s = OpenScreen();
    Settle();
    EXPECT_EQ(s->nextSkin, nullptr);
    EXPECT_FALSE(s->skinGroup->ActiveSelf());
    EXPECT_TRUE(s->noSkinGroup->ActiveSelf());
    EXPECT_TRUE(Shown(s->continueButton.Get()));
    EXPECT_FALSE(Shown(s->getSkinButton.Get()));
    EXPECT_FALSE(Shown(s->nextButton.Get()));
    Press(s->continueButton.Get());
    Settle();
    EXPECT_FALSE(IsOpen<CheckPointGUIQv>());
}

TEST_F(CheckPointGUITest, PaysItsCoinRewardOnClosingAndPromptsRatingFromTheSecondOpening) {
    // Five steps outlast the three openings, so the skin is not completed during this test.
    AddSkin("runner", 5);
    DataManagerQv::SetCoin(7);
    const char* rateCount = "rate_count";
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        CheckPointGUIQv* s = OpenScreen();
        EXPECT_EQ(s->coinText->text, "+100");
        EXPECT_EQ(CheckPointGUIQv::OpenCount(), opening);
        // Read while the screen is open: 0, 1 and 2 for the three openings, so the first does not
        // prompt.
        EXPECT_EQ(KeloExtension::SaveExtension::GetInt(rateCount, 0), opening - 1);  // remote default: from 2
        CloseScreen(*s);
        // Checked after closing, when the reward is paid: 107, 207, then 307.
        EXPECT_EQ(DataManagerQv::Coin(), 7 + 100 * opening);
    }
}

}  // namespace
