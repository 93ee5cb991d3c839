// The tutorial aids: the click tutorial with its hole, the speech bubble, the moving hand, the
// tester's panel and the first-run starters.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/SaveExtension.h"
#include "game/player/input/ControlPositionJoyStick.h"
#include "game/ui/GuiExtension.h"
#include "game/ui/screens/ScreenTestSupport.h"
#include "game/ui/tutorial/CheatingGroupQv.h"
#include "game/ui/tutorial/ClickTutorial.h"
#include "game/ui/tutorial/MovingTutorialQv.h"
#include "game/ui/tutorial/Speech.h"
#include "game/ui/tutorial/TutorialHoleController.h"
#include "game/ui/tutorial/TutorialStartersQv.h"
#include "game/ui/widgets/ButtonScale.h"

namespace {

using KeloExtension::GUI::ButtonScale;
using KeloExtension::GUI::GuiExtension;

// Gives the tutorial aids a small stage: a canvas with one button whose image can be hit by a
// raycast. The click tutorial and the shop hand point at that button, while the speech bubble, the
// moving hand and the tester's panel get objects of their own. Time is advanced by hand with
// Frames and Seconds, so typing, waiting and moving are checked at chosen moments. The starters
// write a flag to the save data when they are done, and the tests show the screen again to see
// that flag respected.
class TutorialTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::GameObject& screen = engine::GameObject::Create("Screen");
        screen.AddComponent<engine::RectTransform>();
        canvas = screen.AddComponent<engine::Canvas>();
        engine::GameObject& b = engine::GameObject::Create("Button", &screen.GetTransform());
        auto* r = b.AddComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = {0.2f, 0.8f};
        r->sizeDelta = {200, 160};
        // The raycast returns graphics, so the button needs this image to be found by a touch.
        b.AddComponent<engine::Image>();
        button = b.AddComponent<ButtonScale>();
        Frames(1);
    }
    engine::Graphic* HitAt(glm::vec2 screen) { return runtime->Get<engine::UiSystem>()->Raycast(screen); }
    // Worked out afresh on each call from the button's current rectangle.
    glm::vec2 ButtonCentre() { return GuiExtension::ScreenCenter(*button->GetComponent<engine::RectTransform>()); }

    engine::Canvas* canvas = nullptr;
    ButtonScale* button = nullptr;
};

TEST_F(TutorialTest, ClickTutorialLetsOnlyItsButtonThroughAndEndsWithItsPress) {
    auto* manager = KeloExtension::KeloEManager::Ins();
    int finished = 0;
    ASSERT_TRUE(manager->ShowClickTutorial(*canvas, *button, [&] { ++finished; }));
    EXPECT_FALSE(manager->ShowClickTutorial(*canvas, *button, nullptr)) << "one at a time";
    EXPECT_EQ(Pauses(), 1);
    Frames(1);
    ClickTutorial* tutorial = manager->clickTutorial.Get();
    ASSERT_NE(tutorial, nullptr);
    // The hole sits on the button: a touch there reaches it, one beside it hits the overlay.
    EXPECT_EQ(HitAt(ButtonCentre()), button->GetComponent<engine::Image>());
    // The flag is static and is set by the raycast, so it describes the latest HitAt. Each check
    // has to follow its own touch directly.
    EXPECT_TRUE(TutorialHoleController::IsInTutorialZone);
    // 300 below the centre is well clear of a button 160 high, whose lower edge is 80 from its
    // centre.
    engine::Graphic* beside = HitAt(ButtonCentre() + glm::vec2(0, -300));
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(&beside->GetGameObject(), &tutorial->GetGameObject());
    EXPECT_FALSE(TutorialHoleController::IsInTutorialZone);

    Press(button);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_FALSE(manager->IsShowingClickTutorial());
    // The overlay goes back to a pool instead of being destroyed, so the pointer taken earlier can
    // still be read.
    EXPECT_TRUE(tutorial->IsInPool());
    Press(button);  // no longer listened to
    EXPECT_EQ(finished, 1);
}

TEST_F(TutorialTest, SpeechTypesEachLineAndMovesOnByItselfOrByATap) {
    engine::GameObject& bubble = engine::GameObject::Create("Bubble");
    // The bubble starts out hidden, so StartConversation has to switch it on itself.
    bubble.SetActive(false);
    auto* speech = bubble.AddComponent<Speech>();
    speech->speechText = engine::GameObject::Create("Text").AddComponent<engine::Text>();
    speech->timeDoText = 0.1f;
    speech->maxTimeWait = 1;
    int finished = 0;
    speech->StartConversation({"Hi_there", "Go!"}, [&] { ++finished; });
    EXPECT_TRUE(bubble.ActiveSelf());
    Seconds(0.45);  // 8 characters at 0.1 s: about half typed
    EXPECT_LT(speech->speechText->text.size(), 8u);
    EXPECT_TRUE(speech->isTexting);
    speech->Click();  // the whole line at once, on two lines
    // The underscore in the line marks a line break and is not shown.
    EXPECT_EQ(speech->speechText->text, "Hi\nthere");
    EXPECT_FALSE(speech->isTexting);
    // The wait of 1 s begins when the click completes the text. After 0.9 s the first line must
    // still be up, and after 1.1 s the second has taken its place.
    Seconds(0.9);
    EXPECT_EQ(speech->conversationIndex, 0);
    Seconds(0.2);  // more than a second after typing ended: the next line by itself
    EXPECT_EQ(speech->conversationIndex, 1);
    // "Go!" has 3 characters, so it is typed in about 0.3 s. The click therefore finds a finished
    // line and ends the conversation instead of completing the text.
    Seconds(0.35);
    speech->Click();  // typed already: a tap moves on, past the last line
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bubble.ActiveSelf());
    EXPECT_FALSE(speech->IsTalking());
}

TEST_F(TutorialTest, MovingHandHidesAtTheFirstRealMove) {
    MovingTutorialQv* hint = Add<MovingTutorialQv>("Hint");
    auto point = [](glm::vec2 p) {
        auto* r = engine::GameObject::Create("Point").AddComponent<engine::RectTransform>();
        r->anchoredPosition = p;
        return engine::Ref<engine::RectTransform>(r);
    };
    hint->hand = engine::GameObject::Create("Hand").AddComponent<engine::RectTransform>();
    hint->paths = {point({0, 0}), point({100, 0})};
    hint->time = 1;
    Frames(1);
    Seconds(0.5);
    // Half of the 1 s trip from 0 to 100 puts the hand near 50, with 5 allowed for the frame
    // steps.
    EXPECT_NEAR(hint->hand->anchoredPosition.x, 50, 5);
    // A slight drift of the stick, with each axis at 0.01 or less, must not count as a move; 0.02
    // on one axis does.
    ControlPositionJoyStick::OnChangeMoveInput.Raise({0.01f, -0.005f});
    EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
    ControlPositionJoyStick::OnChangeMoveInput.Raise({0, 0.02f});
    EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
}

TEST_F(TutorialTest, TestersPanelShowsOnlyInDevelopmentMode) {
    for (bool cheating : {false, true}) {
        // The mode is set before the panel is added, and each mode gets a panel of its own.
        ads->IsCheating = cheating;
        CheatingGroupQv* panel = Add<CheatingGroupQv>("Panel");
        Frames(1);
        EXPECT_EQ(panel->GetGameObject().ActiveSelf(), cheating);
    }
}

TEST_F(TutorialTest, ShopHandComesWhenPlayShowsWithTheCheapestSkinAffordable) {
    // The price is taken from the skin list, so the test holds when prices change. It must be
    // above 0, or one coin less would make no sensible balance.
    const int price = ShopTutorialQv::CheapestLockedPrice();
    ASSERT_GT(price, 0);
    engine::GameObject& holder = engine::GameObject::Create("Holder", &canvas->GetTransform());
    holder.AddComponent<engine::RectTransform>();
    // The holder stays inactive until the shop button is assigned, so the starter is not enabled
    // without it.
    holder.SetActive(false);
    auto* starter = holder.AddComponent<ShopTutorialQv>();
    starter->shopButton = button;
    // Switching off and on again makes a real showing even if the holder was already active. The
    // frames then leave time for the tutorial to appear.
    auto showPlay = [&] {
        holder.SetActive(false);
        holder.SetActive(true);
        Frames(2);
    };
    DataManagerQv::SetCoin(price - 1);
    showPlay();
    EXPECT_FALSE(KeloExtension::KeloEManager::Ins()->IsShowingClickTutorial());
    // The balance now suffices, but the holder was not shown again, and the showing is the moment
    // that counts.
    DataManagerQv::SetCoin(price);  // earned in the middle of play: not now
    Frames(2);
    EXPECT_FALSE(KeloExtension::KeloEManager::Ins()->IsShowingClickTutorial());
    showPlay();
    ASSERT_TRUE(KeloExtension::KeloEManager::Ins()->IsShowingClickTutorial());
    Press(button);
    // The press on the button is what saves the flag, and the next showing must respect it.
    EXPECT_TRUE(KeloExtension::SaveExtension::GetBool(ShopTutorialQv::DONE_KEY, false));
    showPlay();  // done for good
    EXPECT_FALSE(KeloExtension::KeloEManager::Ins()->IsShowingClickTutorial());
}

TEST_F(TutorialTest, FirstRunWelcomeIsToldOnce) {
    engine::GameObject& bubble = engine::GameObject::Create("Bubble");
    bubble.SetActive(false);
    auto* speech = bubble.AddComponent<Speech>();
    // 8 characters at 0.01 s and a wait of 0.1 s take about 0.18 s, so the 0.5 s below are ample
    // for the whole welcome.
    speech->timeDoText = 0.01f;
    speech->maxTimeWait = 0.1f;
    engine::GameObject& screen = engine::GameObject::Create("Play");
    // The screen is hidden while the speech and its lines are filled in, because activating it
    // starts the welcome.
    screen.SetActive(false);
    auto* welcome = screen.AddComponent<FirstRunSpeechQv>();
    welcome->speech = speech;
    welcome->lines = {"Welcome!"};
    screen.SetActive(true);
    EXPECT_TRUE(speech->IsTalking());
    Seconds(0.5);
    EXPECT_FALSE(speech->IsTalking());
    EXPECT_TRUE(KeloExtension::SaveExtension::GetBool(FirstRunSpeechQv::DONE_KEY, false));
    // Shows the screen a second time. The saved flag now has to keep the bubble silent.
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_FALSE(speech->IsTalking());
}

}  // namespace
