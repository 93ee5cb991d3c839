/*
 * Drives the UI with queued touches and checks which widget reacts and what it reports. A touch
 * does nothing until the next frame, when the UI finds the topmost target under the finger and
 * passes the press, drag or release to it; the widgets then tell their listeners. Most checks
 * therefore follow the pattern of queueing, running a frame and reading a counter or a value. The
 * screen is 800 by 600 with y going up, so an element at offset (0, 0) is centred on (400, 300).
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using engine::Button;
using engine::GameObject;

// Holds the world, helpers for making and tapping buttons, and the subscriptions of the running
// test. Each test gets a fresh one.
struct UiEventTest : testing::Test {
    UiTestWorld w{800, 600};

    // Makes an element with a Button that adds one to *clicks on each click. The counter is held
    // by pointer and must live as long as clicks can arrive. Without a parent the button goes onto
    // the world's own canvas.
    Button* MakeButton(const std::string& name, glm::vec2 pos, glm::vec2 size, int* clicks,
                       GameObject* parent = nullptr) {
        engine::RectTransform* r = w.Element(name, parent, pos, size);
        Button* b = r->GetGameObject().AddComponent<Button>();
        subs.push_back(b->OnClick().Subscribe([clicks] { ++*clicks; }));
        return b;
    }
    void Tap(int finger, glm::vec2 at) {
        // The press and the release are handled in separate frames, so the widget is seen pressed
        // first. Both are at the same point, so the tap cannot turn into a drag.
        w.In().QueueTouchBegin(finger, at);
        w.rt.Frame(1.0 / 60);
        w.In().QueueTouchEnd(finger, at);
        w.rt.Frame(1.0 / 60);
    }
    // Keeps the subscriptions alive for the whole test. Members are destroyed in reverse order, so
    // they are released before the world and its widgets.
    std::vector<engine::Subscription> subs;
};

TEST_F(UiEventTest, TopmostTargetWinsAcrossSiblingsAndCanvases) {
    int below = 0, above = 0, overlay = 0;
    MakeButton("Below", {0, 0}, {200, 200}, &below);
    MakeButton("Above", {50, 0}, {200, 200}, &above);  // later sibling: drawn on top
    // Below covers x from 300 to 500 and Above from 350 to 550, so 460 lies in both, while 310 in
    // the next tap lies in Below alone.
    Tap(1, {400 + 60, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap(1, {400 - 90, 300});  // only the lower one is there
    EXPECT_EQ(below, 1);

    auto& top = GameObject::Create("TopCanvas");
    top.AddComponent<engine::RectTransform>();
    auto* canvas = top.AddComponent<engine::Canvas>();
    canvas->referenceResolution = glm::vec2(0);
    // This puts the new canvas over the world's one, so Overlay wins at the centre although both
    // other buttons are there too.
    canvas->sortOrder = 5;
    MakeButton("Overlay", {0, 0}, {100, 100}, &overlay, &top);
    Tap(2, {400, 300});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(above, 1);
}

// The UI's flattened trees follow every change of shape: sibling order, parents, activation,
// a graphic switched off, a canvas's sort order changed at run time.
TEST_F(UiEventTest, HitsFollowChangesToTheHierarchy) {
    int below = 0, above = 0, moved = 0;
    Button* b = MakeButton("Below", {0, 0}, {200, 200}, &below);
    Button* a = MakeButton("Above", {50, 0}, {200, 200}, &above);
    Tap(1, {400, 300});
    EXPECT_EQ(above, 1);
    a->GetTransform().SetAsFirstSibling();  // now drawn first, so under
    Tap(1, {400, 300});
    EXPECT_EQ(below, 1);
    // The graphic is what catches touches. With it off, the touch passes to Above, although the
    // Button component was left alone.
    b->GetGameObject().GetComponent<engine::Image>()->SetEnabled(false);
    Tap(1, {400, 300});
    EXPECT_EQ(above, 2);
    a->GetGameObject().SetActive(false);
    Tap(1, {400, 300});
    // Above is now inactive and Below has no graphic, so the tap reaches nobody and the total
    // stays at 3.
    EXPECT_EQ(above + below, 3);

    // A button under a parent that sits 300 px to the right, then taken out of it.
    engine::RectTransform* holder = w.Element("Holder", nullptr, {300, 0}, {10, 10});
    // The holder only serves as a parent and must not catch touches itself.
    holder->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
    Button* m = MakeButton("Moved", {0, 0}, {100, 100}, &moved);
    // Passing false keeps the local offset and not the place on screen, so the button jumps to the
    // holder's centre at x = 700.
    m->GetTransform().SetParent(&holder->GetTransform(), false);
    Tap(1, {400 + 300, 300});
    EXPECT_EQ(moved, 1);
    m->GetTransform().SetParent(&w.canvasObject->GetTransform(), false);
    Tap(1, {400 + 300, 300});
    Tap(1, {400, 300});
    // Back on the canvas the button is centred on 400 again, so the tap at 700 misses and only the
    // one at 400 adds to the count.
    EXPECT_EQ(moved, 2);

    auto& top = GameObject::Create("TopCanvas");
    top.AddComponent<engine::RectTransform>();
    auto* canvas = top.AddComponent<engine::Canvas>();
    canvas->referenceResolution = glm::vec2(0);
    int overlay = 0;
    MakeButton("Overlay", {0, 0}, {100, 100}, &overlay, &top);
    w.canvas->sortOrder = 1;  // the first canvas goes on top
    Tap(1, {400, 300});
    // Moved lies on the world's canvas, which now sorts above the new one, so it takes the tap
    // before Overlay.
    EXPECT_EQ(moved, 3);
    canvas->sortOrder = 2;
    Tap(1, {400, 300});
    EXPECT_EQ(overlay, 1);
}

// Sixteen nested elements, each 10 px right of its parent and scaled: the touch lands on the
// innermost one where its own transform says it is.
TEST_F(UiEventTest, DeepNestingHitsWhereTheElementIs) {
    GameObject* parent = nullptr;
    for (int i = 0; i < 16; ++i) {
        engine::RectTransform* r = w.Element("Level" + std::to_string(i), parent, {10, 0}, {40, 40});
        r->anchorMin = r->anchorMax = {0, 0.5f};
        // The wrappers let touches through, so only the leaf can answer.
        r->GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
        // Levels 3, 7, 11 and 15 stretch x by 1.1, so the leaf inherits 1.1^4, about 1.46, across.
        // Its height stays at 20 px, which the miss at 15 px above the centre relies on.
        r->GetTransform().SetLocalScale({i % 4 == 3 ? 1.1f : 1.0f, 1, 1});
        parent = &r->GetGameObject();
    }
    int clicks = 0;
    Button* leaf = MakeButton("Leaf", {0, 0}, {20, 20}, &clicks, parent);
    // The point is taken from the leaf's own matrix, so the test checks that hit testing agrees
    // with the layout through all the levels.
    glm::vec2 centre(leaf->GetGameObject().GetComponent<engine::RectTransform>()->LocalToScreen() *
                     glm::vec3(0, 0, 1));
    Tap(1, centre);
    EXPECT_EQ(clicks, 1);
    Tap(1, centre + glm::vec2(0, 15));  // above its 20 px square
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, CanvasGroupThatBlocksNoRaycastsLetsClicksThrough) {
    int back = 0, front = 0;
    MakeButton("Back", {0, 0}, {300, 300}, &back);
    Button* f = MakeButton("Front", {0, 0}, {100, 100}, &front);
    auto* group = f->GetGameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(1, {400, 300});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 1);
    group->blocksRaycasts = true;
    group->interactable = false;  // catches the pointer but does not click
    Tap(1, {400, 300});
    EXPECT_EQ(front, 0);
    // Back keeps its count because the touch stops at Front, even though Front does not act on it.
    EXPECT_EQ(back, 1);
}

TEST_F(UiEventTest, TwoFingersHoldTwoControlsAtOnce) {
    int left = 0, right = 0;
    Button* a = MakeButton("Left", {-300, 0}, {100, 100}, &left);
    Button* b = MakeButton("Right", {300, 0}, {100, 100}, &right);
    // The buttons span x from 50 to 150 and from 650 to 750, so each finger lands in the middle of
    // one. The fingers are told apart by the number given first.
    w.In().QueueTouchBegin(1, {100, 300});
    w.rt.Frame(1.0 / 60);
    w.In().QueueTouchBegin(2, {700, 300});
    w.rt.Frame(1.0 / 60);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    w.In().QueueTouchEnd(1, {100, 300});
    w.rt.Frame(1.0 / 60);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(a->IsPressed());
    // Lifting the first finger must leave the second one's press alone.
    EXPECT_TRUE(b->IsPressed());
    w.In().QueueTouchMove(2, {1000, 300});  // slides off: no click on release
    w.In().QueueTouchEnd(2, {1000, 300});
    w.rt.Frames(2);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(UiEventTest, ButtonDestroyedDuringItsOwnClick) {
    int clicks = 0, later = 0;
    Button* b = MakeButton("Once", {0, 0}, {100, 100}, &clicks);
    // Listeners run between the counting one and the last one, so the button is destroyed in the
    // middle of its own event. The subscriptions stay in subs after that and are released once the
    // button is gone.
    subs.push_back(b->OnClick().Subscribe([b] { GameObject::Destroy(&b->GetGameObject()); }));
    subs.push_back(b->OnClick().Subscribe([&later] { ++later; }));
    Tap(1, {400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 1);  // the rest of the listeners still hear this click
    // By the end of the tap's frames the object can no longer be found by name, and the second tap
    // has nothing to hit.
    EXPECT_EQ(w.rt.FindByName("Once"), nullptr);
    Tap(1, {400, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, DragPastThresholdGoesToTheDragHandlerNotTheClick) {
    engine::RectTransform* r = w.Element("Slider", nullptr, {0, 0}, {200, 40});
    auto* slider = r->GetGameObject().AddComponent<engine::Slider>();
    // Starts outside the slider's range, so a value that was never reported cannot pass for a real
    // one.
    float heard = -1;
    subs.push_back(slider->OnValueChanged().Subscribe([&](float v) { heard = v; }));
    w.rt.Frame(1.0 / 60);
    // The slider spans x from 300 to 500, so its value is (x - 300) / 200. Pressing at 350 gives
    // 0.25 at once, before any movement, and dragging to 450 gives 0.75.
    w.In().QueueTouchBegin(1, {300 + 50, 300});  // a quarter along
    w.rt.Frame(1.0 / 60);
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    w.In().QueueTouchMove(1, {300 + 150, 300});
    w.rt.Frame(1.0 / 60);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(heard, 0.75f, 1e-4f);
    slider->SetValueWithoutNotify(0.1f);
    // The listener still holds the dragged value, while the slider itself has taken 0.1.
    EXPECT_NEAR(heard, 0.75f, 1e-4f);
    EXPECT_NEAR(slider->Value(), 0.1f, 1e-4f);
}

TEST_F(UiEventTest, JoystickGivesAClampedVectorWhileHeldAndZeroAfter) {
    engine::RectTransform* area = w.Element("Stick", nullptr, {0, 0}, {200, 200});
    auto* stick = area->GetGameObject().AddComponent<engine::Joystick>();
    // The stick's radius is 100 px, so a 5 px offset has length 0.05 and counts as zero. Beyond
    // the dead zone the value is not rescaled: 50 px gives exactly 0.5.
    stick->deadZone = 0.1f;
    int buttonClicks = 0;
    MakeButton("Jump", {300, 0}, {100, 100}, &buttonClicks);
    w.In().QueueTouchBegin(1, {400 + 50, 300});  // half a radius to the right
    w.rt.Frame(1.0 / 60);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    w.In().QueueTouchMove(1, {400, 300 + 5});  // inside the dead zone
    w.rt.Frame(1.0 / 60);
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    w.In().QueueTouchMove(1, {400 + 300, 300 + 300});  // far outside: length 1
    w.In().QueueTouchBegin(2, {700, 300});             // a second finger on the button meanwhile
    w.rt.Frame(1.0 / 60);
    // The offset of (300, 300) is three radii along each axis and is cut back to length 1, about
    // 0.707 each way.
    EXPECT_NEAR(glm::length(stick->Direction()), 1, 1e-4f);
    // Snapping takes effect when Direction is read, with no frame in between. It turns each axis
    // into a full 1, so the result is longer than 1.
    stick->snapX = stick->snapY = true;
    EXPECT_EQ(stick->Direction(), glm::vec2(1, 1));
    w.In().QueueTouchEnd(1, {700, 600});
    w.In().QueueTouchEnd(2, {700, 300});
    w.rt.Frame(1.0 / 60);
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    // The second finger pressed and released Jump while the first one was holding the stick, and
    // neither disturbed the other.
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(UiEventTest, ScrollViewDragsContentAndMaskClipsHits) {
    // A 200x200 viewport with a 200x600 list; the second button starts below the viewport.
    engine::RectTransform* view = w.Element("View", nullptr, {0, 0}, {200, 200});
    view->GetGameObject().AddComponent<engine::Mask>();
    auto* scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
    // Made without Element, so the content has no Image of its own to catch touches.
    auto& contentGo = GameObject::Create("Content", &view->GetTransform());
    auto* content = contentGo.AddComponent<engine::RectTransform>();
    // The content hangs from the top of the viewport, which spans y from 200 to 400. At rest it
    // reaches from 400 down to -200, and a larger anchoredPosition.y scrolls it up.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    content->sizeDelta = {200, 600};
    scroll->content = content;
    int first = 0, second = 0;
    Button* a = MakeButton("First", {0, 0}, {200, 100}, &first, &contentGo);
    Button* b = MakeButton("Second", {0, 0}, {200, 100}, &second, &contentGo);
    for (Button* btn : {a, b}) {
        auto* r = btn->GetComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
    }
    // Measured from the content's top, the second button covers y from 0 to 100 on screen, wholly
    // below the viewport's lower edge at 200. A scroll of 250 brings it to 250 to 350, where the
    // later tap at 280 finds it.
    b->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -300};
    Tap(1, {400, 300 + 50});  // on the first button
    EXPECT_EQ(first, 1);
    Tap(1, {400, 300 - 250});  // on the second button, but outside the mask
    EXPECT_EQ(second, 0);
    // Dragging up by 250 px scrolls the list and is not a click on the button under the finger.
    w.In().QueueTouchBegin(1, {400, 300 - 80});
    w.rt.Frame(1.0 / 60);
    w.In().QueueTouchMove(1, {400, 300 + 170});
    w.rt.Frame(1.0 / 60);
    w.In().QueueTouchEnd(1, {400, 300 + 170});
    w.rt.Frame(1.0 / 60);
    EXPECT_NEAR(content->anchoredPosition.y, 250, 1e-3f);
    // Still only the first tap on First: neither the masked tap nor the drag counted as a click.
    EXPECT_EQ(first + second, 1);
    Tap(1, {400, 300 - 20});  // the second button is now in view
    EXPECT_EQ(second, 1);
    // The content never scrolls past its end.
    w.In().QueueTouchBegin(1, {400, 250});
    w.rt.Frame(1.0 / 60);
    w.In().QueueTouchMove(1, {400, 900});
    w.rt.Frame(1.0 / 60);
    w.In().QueueTouchEnd(1, {400, 900});
    w.rt.Frame(1.0 / 60);
    // The content is 600 high and the viewport 200, so scrolling ends at 400. The drag of 650 from
    // a start of 250 would reach 900 and is held there, where the normalized position is 1.
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);
}

TEST_F(UiEventTest, ToggleFlipsOnClickAndSetWithoutNotifyIsSilent) {
    engine::RectTransform* r = w.Element("Toggle", nullptr, {0, 0}, {100, 100});
    auto* toggle = r->GetGameObject().AddComponent<engine::Toggle>();
    engine::RectTransform* check = w.Element("Check", &r->GetGameObject(), {0, 0}, {50, 50});
    // The check mark lies over the middle of the toggle, so it must let the tap through.
    check->GetComponent<engine::Image>()->raycastTarget = false;
    toggle->graphic = check->GetComponent<engine::Image>();
    std::vector<bool> heard;
    subs.push_back(toggle->OnValueChanged().Subscribe([&](bool on) { heard.push_back(on); }));
    // A frame has to run before the check mark takes on the toggle's initial off state. Later
    // changes show on it without a wait.
    w.rt.Frame(1.0 / 60);
    EXPECT_FALSE(check->GetGameObject().ActiveSelf());
    Tap(1, {400, 300});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->GetGameObject().ActiveSelf());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->GetGameObject().ActiveSelf());
    Tap(1, {400, 300});
    // Switching off silently left no entry, so the second tap turned the toggle on again and both
    // entries are true.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

}  // namespace
