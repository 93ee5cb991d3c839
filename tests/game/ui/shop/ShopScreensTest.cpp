// The skin shop, its cards and buttons, the gift pop-up and the bonus pointer, over the shipped
// screen templates and skin list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/ShopDataZ.h"
#include "game/ui/screens/ScreenTestSupport.h"
#include "game/ui/shop/BonusPointerQv.h"
#include "game/ui/screens/CheckPointGUIQv.h"
#include "game/ui/shop/BuyButtonQv.h"
#include "game/ui/shop/CheckpointRewardQv.h"
#include "game/ui/shop/GiftGUIQv.h"
#include "game/ui/shop/GlowScaleFadeQv.h"
#include "game/ui/shop/RewardButtonQv.h"
#include "game/ui/shop/SelectSkinListQv.h"
#include "game/ui/shop/SkinGUIQv.h"
#include "game/ui/shop/SkinItemQv.h"

namespace {

// Null counts as inactive, so a group that is not set can be passed without a check. Activity is
// read through the hierarchy, so an object under a hidden parent counts as inactive too.
bool Active(const engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

// Runs the skin shop, its cards and buttons, and the reward screens against the shared skin
// catalogue and coin balance. The usual path is to set a balance, press a button, let a few frames
// pass for the ad's answer, and then compare coins, ownership and the visible groups. The ads
// object's IsCheating flag decides how a rewarded ad ends: true completes it, false makes the
// request fail. Tests of single parts add the component on its own and supply the references it
// needs by hand.
class ShopTest : public screens_test::ScreenTest {
protected:
    SkinGUIQv* OpenShop() {
        SkinGUIQv* shop = Open<SkinGUIQv>();
        // An ASSERT cannot be used in a function that returns a value, so a failed opening is
        // reported here and callers that need to stop assert again.
        EXPECT_NE(shop, nullptr);
        Frames(1);  // the cards' buttons start
        return shop;
    }
    // The card showing the skin with `id`, or nullptr.
    SkinItemQv* Card(SkinGUIQv& shop, const std::string& id) {
        // Cards that are gone or hold no skin are skipped, since reading the ID through them would
        // fail.
        for (auto& card : shop.list->UsingItems())
            if (card && card->HoldingData && card->HoldingData->ID == id) return card.Get();
        return nullptr;
    }
    // Returns the catalogue's own shared object, the same one the cards hold, so a change made
    // through it is what a card reads on its next refresh.
    std::shared_ptr<ShopDataZ> Skin(const std::string& id) {
        return DataManagerQv::Ins()->ShopSkins->GetData(id);
    }
};

TEST_F(ShopTest, TheShopListsEverySkinWithItsPriceAndLogsItsOpening) {
    // Drops events recorded earlier, so the count below belongs to this opening alone.
    GameAnalytics::ClearRecorded();
    SkinGUIQv* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Count("show_select_skin"), 1);
    EXPECT_EQ(Pauses(), 1);
    const auto& skins = DataManagerQv::Ins()->ShopSkins->Datas;
    // The loop below uses one index for both lists, so differing sizes have to end the test here.
    ASSERT_EQ(shop->list->UsingItems().size(), skins.size());
    for (size_t i = 0; i < skins.size(); ++i) {
        SkinItemQv* card = shop->list->UsingItems()[i].Get();
        SCOPED_TRACE(skins[i]->ID);
        // Compares shared pointers, so the card must hold the catalogue's own entry, in the
        // catalogue's order, and not a copy with equal fields.
        EXPECT_EQ(card->HoldingData, skins[i]);
        EXPECT_EQ(card->nameText->text, skins[i]->Name);
        EXPECT_EQ(card->rewardButton->priceText->text, std::to_string(skins[i]->Price));
        // The avatar is stored under a more general type, so it is cast to a sprite first. For an
        // avatar that is no sprite the cast gives null, and the card's image is then expected to
        // be empty too.
        EXPECT_EQ(card->avatarImage->sprite, std::dynamic_pointer_cast<engine::Sprite>(skins[i]->Avatar));
    }
    // Four to a row, the second row under the first.
    auto* first = shop->list->UsingItems()[0]->GetComponent<engine::RectTransform>();
    // Index 4 opens the second row, so its x equals that of index 0. Positions grow upwards, so
    // the lower row has the smaller y.
    auto* fifth = shop->list->UsingItems()[4]->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(first->anchoredPosition.x, fifth->anchoredPosition.x);
    EXPECT_LT(fifth->anchoredPosition.y, first->anchoredPosition.y);
}

TEST_F(ShopTest, ACardShowsWhatItsSkinAllows) {
    struct Case {
        bool owned, inUse, unlocked, affordable;
    };
    SkinGUIQv* shop = OpenShop();
    std::shared_ptr<ShopDataZ> skin = Skin("skin_pirate");
    SkinItemQv* card = Card(*shop, "skin_pirate");
    ASSERT_NE(card, nullptr);
    RewardButtonQv& reward = *card->rewardButton;
    // Each bit of the counter is one flag: 5 is binary 0101, which means owned and unlocked but
    // neither in use nor affordable. Of the 16 combinations, the four in use without being owned
    // (2, 6, 10 and 14) are skipped, which leaves 12.
    for (int bits = 0; bits < 16; ++bits) {
        const Case c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        if (c.inUse && !c.owned) continue;  // only owned skins are put in use
        SCOPED_TRACE(testing::Message() << "owned " << c.owned << " inUse " << c.inUse << " unlocked "
                                        << c.unlocked << " affordable " << c.affordable);
        skin->SetIsOwned(c.owned);
        skin->SetIsUnlocked(c.unlocked);
        // Some skin is in use in each round; when it is not this one, it is the runner.
        DataManagerQv::Ins()->ShopSkins->SetUsingID(c.inUse ? skin->ID : "skin_runner");
        // One coin short is the closest a balance can come without being enough, so an off-by-one
        // in the comparison would show.
        DataManagerQv::SetCoin(c.affordable ? skin->Price : skin->Price - 1);
        // The refresh comes after all four states are set, so the look is judged on the finished
        // combination.
        card->RefreshStates();

        EXPECT_EQ(Active(&reward.GetGameObject()), !c.owned);
        EXPECT_EQ(Active(card->buyGroup.Get()), !c.owned);
        // The lock depends on the unlocked flag alone; an owned skin that is not unlocked still
        // shows it.
        EXPECT_EQ(Active(card->lockedGroup.Get()), !c.unlocked);
        EXPECT_EQ(Shown(card->useButton.Get()), c.owned && !c.inUse);
        EXPECT_EQ(Active(card->usingGroup.Get()), c.owned && c.inUse);
        // For an owned skin the whole reward button is hidden. Its groups would then be inactive
        // whatever it had chosen, so they are compared for unowned skins only.
        if (!c.owned) {
            EXPECT_EQ(Active(reward.buyGroup.Get()), c.affordable);
            EXPECT_EQ(Active(reward.adsGroup.Get()), !c.affordable);
            EXPECT_FALSE(Active(reward.freeGroup.Get()));
        }
    }
}

TEST_F(ShopTest, BuyingACardWithCoinsOwnsTheSkinAndPutsItInUse) {
    SkinGUIQv* shop = OpenShop();
    SkinItemQv* ninja = Card(*shop, "skin_ninja");
    SkinItemQv* runner = Card(*shop, "skin_runner");
    ASSERT_TRUE(ninja && runner);
    DataManagerQv::SetCoin(650);
    GameAnalytics::ClearRecorded();
    Press(ninja->rewardButton->button.Get());
    // The skin costs 500, so 650 coins leave 150.
    EXPECT_EQ(DataManagerQv::Coin(), 150);
    EXPECT_TRUE(Skin("skin_ninja")->IsOwned());
    EXPECT_EQ(DataManagerQv::Ins()->ShopSkins->UsingID(), "skin_ninja");
    EXPECT_EQ(Count("own"), 1);
    // The bought card shows its in-use look; the card that was in use offers USE again.
    EXPECT_TRUE(Active(ninja->usingGroup.Get()));
    EXPECT_FALSE(Active(&ninja->rewardButton->GetGameObject()));
    // The runner's card was not pressed, so it has to learn from the change of the skin in use
    // that it must offer USE again. The same is then asked of the ninja's card the other way
    // round.
    EXPECT_TRUE(Shown(runner->useButton.Get()));
    Press(runner->useButton.Get());
    EXPECT_EQ(DataManagerQv::Ins()->ShopSkins->UsingID(), "skin_runner");
    EXPECT_TRUE(Shown(ninja->useButton.Get()));
}

TEST_F(ShopTest, ACardWithoutCoinsEarnsItsSkinOnlyByACompletedAd) {
    SkinGUIQv* shop = OpenShop();
    SkinItemQv* card = Card(*shop, "skin_robot");
    // Too few coins for this skin, so the same button takes the ad path. The balance must stay at
    // 10 after both attempts, as an ad costs nothing.
    DataManagerQv::SetCoin(10);
    ads->IsCheating = false;  // no ad to show: the request fails
    Press(card->rewardButton->button.Get());
    // The ad's answer may come after the press, so a few frames run before the result is read.
    Frames(3);
    EXPECT_FALSE(Skin("skin_robot")->IsOwned());
    EXPECT_EQ(DataManagerQv::Coin(), 10);
    ads->IsCheating = true;  // every rewarded ad completes
    Press(card->rewardButton->button.Get());
    Frames(3);
    EXPECT_TRUE(Skin("skin_robot")->IsOwned());
    EXPECT_EQ(DataManagerQv::Coin(), 10);
}

TEST_F(ShopTest, RewardButtonGrantsOnlyWhatWasPaidFor) {
    RewardButtonQv* button = Add<RewardButtonQv>("Reward");
    Frames(1);
    // The count runs on through the whole test: 0 after the refused click, 1 after the free one,
    // still 1 after the failed ad, and 2 after the completed ad.
    int granted = 0;
    engine::Subscription sub = button->OnGetSucess.Subscribe([&] { ++granted; });
    {
        engine::LogCapture log;
        button->OnClick();  // no ID
        EXPECT_TRUE(log.Contains("ID is Empty. Cant use this button."));
        EXPECT_EQ(granted, 0);
    }
    button->SetID("thing");
    button->SetPrice(0);  // free: granted at once, nothing spent
    DataManagerQv::SetCoin(5);
    button->OnClick();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(DataManagerQv::Coin(), 5);
    // This button was added on its own and may have no free group, so the look is checked only if
    // one is set.
    EXPECT_TRUE(Active(button->freeGroup.Get()) || !button->freeGroup);

    // A look left affordable by a balance that fell without notice must not give a free thing.
    button->SetPrice(5);
    EXPECT_TRUE(button->CanBuy());
    // Writes the saved balance directly, past SetCoin, so the button gets no notice and still
    // looks affordable at 5 coins while 4 are left. The click has to check the balance again.
    KeloExtension::SaveExtension::SetInt("coin", 4);
    // With the ad failing as well, nothing is left that could grant the reward, so the count must
    // stay at 1.
    ads->IsCheating = false;
    button->OnClick();
    Frames(3);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(DataManagerQv::Coin(), 4);

    // A completed ad grants it.
    ads->IsCheating = true;
    // 4 coins do not cover the price of 5, so this click goes to the ad again. It grants the
    // reward and leaves the balance alone.
    button->OnClick();
    Frames(3);
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(DataManagerQv::Coin(), 4);
}

TEST_F(ShopTest, BuyButtonColoursItsPriceAndBuysOnlyWhatTheBalanceCovers) {
    BuyButtonQv* buy = Add<BuyButtonQv>("Buy");
    engine::Text* price = engine::GameObject::Create("Price").AddComponent<engine::Text>();
    // The text is attached before the first frame, so it is there when the button starts.
    buy->priceText = price;
    Frames(1);
    int bought = 0;
    engine::Subscription sub = buy->OnBuy.Subscribe([&] { ++bought; });
    DataManagerQv::SetCoin(30);
    buy->SetPrice(40);
    EXPECT_EQ(price->text, "40");
    // 30 coins against a price of 40 turn the text red, and the click that follows must neither
    // buy nor take coins.
    EXPECT_EQ(price->color, (engine::Color{1, 0, 0, 1}));
    buy->Click();
    EXPECT_EQ(bought, 0);
    // A balance equal to the price is enough: the text turns white and the purchase leaves 40 - 40
    // = 0.
    DataManagerQv::SetCoin(40);  // the colour follows the balance
    EXPECT_EQ(price->color, (engine::Color{1, 1, 1, 1}));
    buy->Click();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(DataManagerQv::Coin(), 0);
}

TEST_F(ShopTest, GiftPopUpRewardsOnceAndClosesEitherWay) {
    // A row says whether the ad completes, which button is pressed, how many rewards follow and
    // whether the pop-up ends up closed.
    struct Case {
        const char* name;
        bool adCompletes;
        bool pressGet;
        int rewards;
        bool closed;
    };
    const Case cases[] = {{"ad completed", true, true, 1, true},
                          {"ad failed: the offer stays", false, true, 0, false},
                          {"closed", true, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftGUIQv* gift = Open<GiftGUIQv>();
        ASSERT_NE(gift, nullptr);
        int rewards = 0, closes = 0;
        // The last flag rules out buying with coins, which is why the buy button must be hidden
        // below.
        gift->SetUp("gift_test", "Gift", "A test gift", 0, nullptr, false, [&] { ++rewards; });
        gift->OnClose([&] { ++closes; });
        EXPECT_FALSE(Active(&gift->buyButton->GetGameObject()));
        ads->IsCheating = c.adCompletes;
        if (c.pressGet) {
            Press(gift->getButton.Get());
            // In the completed case two presses must still give a single reward.
            Press(gift->getButton.Get());  // a second press while the ad plays
        } else {
            Press(gift->closeButton.Get());
        }
        Settle();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closes, c.closed ? 1 : 0);
        EXPECT_EQ(IsOpen<GiftGUIQv>(), !c.closed);
        EXPECT_EQ(gift->IsOffering(), !c.closed);
        // After a failed ad the offer is still up. It is closed here so that the next round opens
        // afresh, the pause is released, and the callbacks do not outlive the counters they refer
        // to.
        if (!c.closed) {
            Press(gift->closeButton.Get());
            Settle();
        }
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(ShopTest, GiftPopUpSellsForCoinsWhenAllowed) {
    GiftGUIQv* gift = Open<GiftGUIQv>();
    int rewards = 0;
    gift->SetUp("gift_coins", "Gift", "", 120, nullptr, true, [&] { ++rewards; });
    Frames(1);
    EXPECT_TRUE(Active(&gift->buyButton->GetGameObject()));
    EXPECT_EQ(gift->buyButton->priceText->text, "120");
    // 100 coins do not cover 120. The refused press must leave the pop-up usable, as the same
    // button is pressed again below, where 150 - 120 leaves 30.
    DataManagerQv::SetCoin(100);
    Press(gift->buyButton->button.Get());
    EXPECT_EQ(rewards, 0);
    DataManagerQv::SetCoin(150);
    Press(gift->buyButton->button.Get());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(DataManagerQv::Coin(), 30);
    Settle();
    EXPECT_FALSE(IsOpen<GiftGUIQv>());
}

TEST(BonusPointer, TheFirstBandHoldingThePointerGivesTheMultiplier) {
    // Neighbouring bands share an edge, so the order of the list decides there: -50 lies in the
    // first two bands and takes the first one's 3, while 50 lies in the last two and takes the
    // middle one's 5.
    const std::vector<MultiplierConfig> bands{{-100, -50, 3}, {-50, 50, 5}, {50, 100, 3}};
    struct Case {
        float position;
        int multiplier;
    };
    // Both ends of a band belong to it, so -100 and 100 still give 3. Positions outside the bands,
    // such as 100.1 and -300, fall back to 2, and so does an empty list.
    const Case cases[] = {{-100, 3}, {-50, 3}, {-49.9f, 5}, {0, 5},   {50, 5},
                          {75, 3},   {100, 3}, {100.1f, 2}, {-300, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(BonusPointerQv::MultiplierAt(bands, c.position), c.multiplier);
    }
    EXPECT_EQ(BonusPointerQv::MultiplierAt({}, 0), 2);
}

TEST_F(ShopTest, BonusPointerSwingsWhileTheGameIsPausedAndStopsWhereItIs) {
    BonusPointerQv* bonus = Add<BonusPointerQv>("Bonus");
    auto rectAt = [](float x) {
        auto* r = engine::GameObject::Create("Point").AddComponent<engine::RectTransform>();
        r->anchoredPosition = {x, 0};
        return r;
    };
    bonus->left = rectAt(-100);
    bonus->right = rectAt(100);
    bonus->pointer = rectAt(0);
    // One crossing takes a second, so the pointer is expected near 0 after 0.5 s and near 100
    // after 1 s.
    bonus->timeDo = 1;
    bonus->config = {{-100, -34, 2}, {-34, 34, 5}, {34, 100, 2}};
    // The time scale is held at 0 from here on, so an animation driven by game time would not move
    // at all.
    KeloExtension::KeloEManager::Ins()->Pause();
    bonus->StartAnim();
    // The pointer was created at 0, so StartAnim must place it at the left end itself.
    EXPECT_FLOAT_EQ(bonus->pointer->anchoredPosition.x, -100);
    Seconds(0.5);  // half way, on real time
    // The tolerance of 5 covers the size of a frame's step. It stays well inside the middle band
    // from -34 to 34, so the multiplier below is certain to be 5.
    EXPECT_NEAR(bonus->pointer->anchoredPosition.x, 0, 5);
    EXPECT_EQ(bonus->GetMultiplier(), 5);
    Seconds(0.5);
    EXPECT_NEAR(bonus->pointer->anchoredPosition.x, 100, 5);
    Seconds(0.25);  // on its way back
    // 95 is the lower edge of the tolerance used at the right end, so a smaller value shows that
    // the pointer has really turned back.
    EXPECT_LT(bonus->pointer->anchoredPosition.x, 95);
    bonus->StopAnim();
    const float stopped = bonus->pointer->anchoredPosition.x;
    Seconds(0.3);
    EXPECT_FLOAT_EQ(bonus->pointer->anchoredPosition.x, stopped);
    // Gives back the pause taken above.
    KeloExtension::KeloEManager::Ins()->UnPause();
}

TEST_F(ShopTest, CardBackgroundsCycleByPositionAndAnEmptyListIsAWarningOnly) {
    SkinItemQv* card = nullptr;
    {
        engine::LogCapture log;
        card = Add<SkinItemQv>("Card");  // made without backgrounds
        EXPECT_TRUE(log.Contains("bgSprites is empty"));
    }
    // With no backgrounds there is nothing to cycle through, and an index modulo 0 would be
    // undefined, so null is the answer.
    EXPECT_EQ(card->BackgroundFor(4), nullptr);
    auto sprite = [] { return std::make_shared<engine::Sprite>(); };
    card->bgSprites = {sprite(), sprite(), sprite()};
    // Six positions go through the three sprites twice: position 4 gives index 1, the same as
    // position 1.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(card->BackgroundFor(i), card->bgSprites[static_cast<size_t>(i % 3)]) << i;
}

TEST_F(ShopTest, GlowNeedsItsImageAndStopsAtItsRestingLook) {
    GlowScaleFadeQv* glow = nullptr;
    {
        engine::LogCapture log;
        glow = Add<GlowScaleFadeQv>("Glow");  // enabled without an image
        EXPECT_TRUE(log.Contains("Image is not assigned!"));
        EXPECT_FALSE(glow->IsPlaying());
    }
    engine::Image* image = engine::GameObject::Create("Pic").AddComponent<engine::Image>();
    glow->image = image;
    // The object was enabled before it had an image and did not start then, so the effect is
    // started by hand.
    glow->Play();
    Seconds(0.25);
    EXPECT_GT(image->GetTransform().LocalScale().x, 1.0f);
    EXPECT_LT(image->color.a, 1.0f);
    // Stop comes in the middle of the effect, while the image is enlarged and partly transparent.
    // It must put both back at once, with no further frames.
    glow->Stop();
    EXPECT_EQ(image->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_FLOAT_EQ(image->color.a, 1);
}

TEST_F(ShopTest, CheckpointBonusMultipliesTheRewardOnlyForAWatchedAd) {
    struct Case {
        bool adCompletes;
        int paid;
    };
    // The pointer starts at the bar's left end: the x2 band.
    for (const Case& c : {Case{false, 100}, Case{true, 200}}) {
        SCOPED_TRACE(c.adCompletes);
        // Starting from 0 makes the final balance equal to the payment.
        DataManagerQv::SetCoin(0);
        CheckPointGUIQv* screen = Open<CheckPointGUIQv>();
        ASSERT_NE(screen, nullptr);
        auto* reward = screen->GetGameObject().GetComponentInChildren<CheckpointRewardQv>();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->rewardText->text, "+100");
        ads->IsCheating = c.adCompletes;
        Press(reward->moreButton.Get());
        Frames(3);
        EXPECT_EQ(reward->Reward(), c.paid);
        // The offer goes away once it has been used, but remains after a failed ad.
        EXPECT_EQ(Shown(reward->moreButton.Get()), !c.adCompletes);
        EXPECT_EQ(DataManagerQv::Coin(), 0) << "paid on closing";
        // Reward already holds the final sum, but the coins are not added until the screen closes.
        // Leaving through Next is therefore the step that pays.
        screen->Next();
        Settle();
        EXPECT_EQ(DataManagerQv::Coin(), c.paid);
    }
}

}  // namespace
