/*
 * Checks how a list view recycles its item views, how a tab reacts to clicks and titles, and how a
 * screen transition runs its phases and callbacks. Small counting subclasses make resets and
 * spawns visible, and the transition tests step real time to points between the phase boundaries.
 * The fixtures extend the base SetUp, which has to run first because it prepares the preferences
 * and registers the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/views/BaseTab.h"
#include "game/ui/views/ItemView.h"
#include "game/ui/views/ListItemView.h"
#include "game/ui/views/TransitionGUI.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace KeloExtension::GUI;

namespace {

class NumberView : public ItemView<int> {
public:
    // Counts calls, which shows how often a reused view was cleared before or after taking new
    // data.
    void ResetView() override { ++resets; }
    int resets = 0;
};
class NumberList : public ListItemView<NumberView, int> {
public:
    // Counts only views the list had to create from its template; reused ones leave it unchanged.
    void OnItemSpawned(NumberView&) override { ++spawned; }
    int spawned = 0;
};
class NameTab : public BaseTab<std::string> {};

class ViewsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The name has to match the component type written in the item JSON below.
        engine::TypeRegistry::RegisterComponent<NumberView>("NumberView");
        WriteAsset("Items/Number", R"({"type": "Template", "root": {"name": "Number",
            "components": [{"type": "RectTransform"}, {"type": "NumberView"}]}})");
    }
};

TEST_F(ViewsTest, ListReusesSparesBeforeCreatingViews) {
    auto& root = engine::GameObject::Create("List");
    auto& content = engine::GameObject::Create("Content", &root.GetTransform());
    std::vector<NumberView*> placed;
    // Five views already stand under the content object before the first Display, as if placed by
    // hand in a scene.
    for (int i = 0; i < 5; ++i) {
        placed.push_back(
            engine::GameObject::Create("Placed", &content.GetTransform()).AddComponent<NumberView>());
    }
    auto* list = root.AddComponent<NumberList>();
    list->itemParent = &content.GetTransform();
    list->itemTemplate = engine::Resources::Load<engine::Template>("Items/Number");

    // Three items take the first three placed views in child order. The other two become spares,
    // so nothing is spawned.
    list->Display({10, 20, 30});
    ASSERT_EQ(list->UsingItems().size(), 3u);
    EXPECT_EQ(list->unuseItems.size(), 2u);
    EXPECT_EQ(list->spawned, 0);
    for (int i = 0; i < 3; ++i) {
        NumberView* v = list->UsingItems()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(v, placed[static_cast<size_t>(i)]);
        EXPECT_EQ(v->HoldingData, 10 * (i + 1));
        EXPECT_EQ(v->Index, i);
        EXPECT_EQ(v->GetTransform().SiblingIndex(), i);
        EXPECT_TRUE(v->GetGameObject().ActiveSelf());
    }
    // Spares are hidden but not destroyed, which is what makes them available to the next Display.
    EXPECT_FALSE(placed[3]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(placed[4]->GetGameObject().ActiveSelf());

    // Seven items use the three views already shown, then the two spares, and only then create two
    // more: 3 + 2 + 2 = 7.
    list->Display({1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(list->UsingItems().size(), 7u);
    EXPECT_TRUE(list->unuseItems.empty());
    EXPECT_EQ(list->spawned, 2);
    EXPECT_EQ(content.GetTransform().ChildCount(), 7u);
    for (int i = 0; i < 7; ++i) {
        NumberView* v = list->UsingItems()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(v->HoldingData, i + 1);
        // Sibling order must follow data order for reused, reactivated and new views alike, since
        // it decides where a layout would put them.
        EXPECT_EQ(v->GetTransform().SiblingIndex(), i);
        EXPECT_TRUE(v->GetGameObject().ActiveSelf());
    }
    list->ResetView();
    EXPECT_EQ(placed[0]->resets, 3);  // two SetData calls and the reset
}

TEST_F(ViewsTest, TabsSelectOnlyOthersAndBreakTitlesAtUnderscores) {
    auto& a = engine::GameObject::Create("A");
    auto* tab = a.AddComponent<NameTab>();
    auto& titleGo = engine::GameObject::Create("Title", &a.GetTransform());
    titleGo.AddComponent<engine::RectTransform>();
    tab->titleText = titleGo.AddComponent<engine::Text>();
    tab->bgImage = a.AddComponent<engine::Image>();
    // Two separate objects, because the checks below compare the sprites by identity and not by
    // content.
    tab->selectedSprite = std::make_shared<engine::Sprite>();
    tab->unselectedSprite = std::make_shared<engine::Sprite>();

    tab->SetTitle("Daily_Gift");
    EXPECT_EQ(tab->titleText->text, "Daily\nGift");

    int selects = 0;
    auto sub = tab->OnSelect.Subscribe([&](BaseTab<std::string>&) { ++selects; });
    tab->SetSelect(false);
    EXPECT_EQ(tab->bgImage->sprite, tab->unselectedSprite);
    // The tab is not selected, so the click raises OnSelect. No tab group listens here, so the
    // test calls SetSelect itself to play that part.
    tab->OnClick();
    EXPECT_EQ(selects, 1);
    tab->SetSelect(true);
    EXPECT_EQ(tab->bgImage->sprite, tab->selectedSprite);
    // The tab is selected now, so a second click raises nothing and the count stays at 1.
    tab->OnClick();
    EXPECT_EQ(selects, 1);
}

class TransitionTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& go = engine::GameObject::Create("Transition");
        go.AddComponent<engine::RectTransform>();
        auto& curtainGo = engine::GameObject::Create("Curtain", &go.GetTransform());
        curtainGo.AddComponent<engine::RectTransform>()->Stretch();
        transition = go.AddComponent<TransitionGUI>();
        transition->curtain = curtainGo.AddComponent<engine::Image>();
        // These times put the phase boundaries at 0.3 s (open), 0.5 s (end of the wait) and 0.8 s
        // (closed), counted from ShowTransition.
        transition->timeOpen = 0.3f;
        transition->timeWait = 0.2f;
        transition->timeClose = 0.3f;
        // One frame lets the component start; by then the curtain is hidden, as the first test
        // checks.
        Frames(1);
    }
    TransitionGUI* transition = nullptr;
};

TEST_F(TransitionTest, PhasesRunInOrderOnRealTime) {
    EXPECT_FALSE(transition->curtain->GetGameObject().ActiveSelf());
    // With the time scale at zero, the phases can advance on real time only.
    engine::Time::SetTimeScale(0);
    std::vector<std::string> calls;
    transition->ShowTransition()
        .OnOpenComplete([&] {
            calls.push_back("open");
            EXPECT_NEAR(transition->curtain->color.a, 1, 1e-4);
            EXPECT_TRUE(transition->curtain->raycastTarget);
        })
        .OnClose([&] { calls.push_back("close"); })
        .OnFinish([&] { calls.push_back("finish"); });
    EXPECT_TRUE(transition->IsShowing());
    EXPECT_TRUE(transition->curtain->GetGameObject().ActiveSelf());
    // Each step lands well inside a phase: 0.4 s falls in the wait, 0.6 s in the closing and 0.95
    // s after the end.
    Seconds(0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"open"}));
    Seconds(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close"}));
    // The curtain stops catching input as soon as closing begins, while it is still visible.
    EXPECT_FALSE(transition->curtain->raycastTarget);
    Seconds(0.35);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close", "finish"}));
    EXPECT_FALSE(transition->IsShowing());
    EXPECT_FALSE(transition->curtain->GetGameObject().ActiveSelf());
}

TEST_F(TransitionTest, CallbacksNotYetRunCarryOverAndLateOnesRunNextTime) {
    int opens = 0, finishes = 0;
    transition->ShowTransition().OnFinish([&] { ++finishes; });
    Seconds(0.1);
    // Abandoned before its end: its finish runs at the next transition's end.
    transition->ShowTransition();
    // Counted from the second ShowTransition, 0.4 s is in the wait, so the open phase is already
    // complete.
    Seconds(0.4);
    transition->settings.OnOpenComplete([&] { ++opens; });  // that phase has passed
    // This brings the second run to 1.0 s, past its end at 0.8 s. The finish callback left by the
    // first run has then run once, while the late open callback is still pending.
    Seconds(0.6);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(opens, 0);
    transition->ShowTransition();
    Seconds(1);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(finishes, 1);  // each runs once
}

}  // namespace
