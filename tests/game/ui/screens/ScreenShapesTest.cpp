// The screens at the shapes of real phones and a tablet, with and without a notch: every button
// inside the safe area and at least 9 mm tall at the device's density, and (drawn offscreen
// where a GLES context exists) the play screen and two pop-ups with nothing clipped or
// overlapping.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/ListWorldDataZ.h"
#include "game/ui/screens/CheckPointGUIQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"

namespace {

using KeloExtension::GUI::BaseGUI;
using KeloExtension::GUI::GUIController;

struct Shape {
    const char* name;
    int width, height;
    float diagonalInches;     // the device's screen
    engine::ScreenInsets safe;  // a notch on the left, a rounded corner each side, the gesture bar
    float Dpi() const { return std::hypot(static_cast<float>(width), static_cast<float>(height)) / diagonalInches; }
};

const Shape kPhone16x9{"16x9-phone", 1920, 1080, 5.2f, {}};
const Shape kPhone19x9Notch{"19.5x9-phone-notch", 2340, 1080, 6.1f, {110, 0, 40, 63}};
const Shape kPhone20x9{"20x9-phone", 2400, 1080, 6.5f, {40, 0, 40, 48}};
const Shape kTablet4x3{"4x3-tablet", 2048, 1536, 9.7f, {}};

constexpr float kMinButtonMm = 9.0f;

bool Inside(glm::vec4 inner, glm::vec4 outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.z <= outer.x + outer.z + slack &&
           inner.y + inner.w <= outer.y + outer.w + slack;
}

bool Overlap(glm::vec4 a, glm::vec4 b, float slack = 0.5f) {
    return a.x + slack < b.x + b.z && b.x + slack < a.x + a.z && a.y + slack < b.y + b.w && b.y + slack < a.y + a.w;
}

std::string Path(engine::GameObject& go) {
    std::string path = go.Name();
    for (engine::Transform* t = go.GetTransform().Parent(); t && !t->GetGameObject().GetComponent<BaseGUI>();
         t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// Drawn and touchable: active, not faded out by a canvas group, not scrolled out of a list.
bool Visible(engine::GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    for (engine::Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        auto* g = t->GetGameObject().GetComponent<engine::CanvasGroup>();
        if (g && g->Enabled() && g->alpha <= 0.01f) return false;
        if (t->GetGameObject().GetComponent<BaseGUI>()) break;
    }
    return true;
}

bool InScrollView(engine::GameObject& go) {
    for (engine::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<engine::ScrollRect>()) return true;
    return false;
}

// The screen area [px] that takes a finger for a button: its rectangle, widened by the padding of
// the graphic that catches the touch.
glm::vec4 HitBox(engine::GameObject& go) {
    glm::vec4 box = go.GetComponent<engine::RectTransform>()->ScreenBounds();
    auto* image = go.GetComponent<engine::Image>();
    engine::Canvas* canvas = go.GetComponent<engine::RectTransform>()->GetCanvas();
    if (image && image->raycastTarget && canvas) {
        const float pad = std::max(0.0f, image->raycastPadding) * canvas->ScaleFactor();
        box += glm::vec4(-pad, -pad, 2 * pad, 2 * pad);
    }
    return box;
}

// Where a text's glyphs land on screen [px], or an empty rectangle for no text.
glm::vec4 GlyphBounds(engine::Text& text) {
    auto font = engine::Font::Default();
    auto* rt = text.GetGameObject().GetComponent<engine::RectTransform>();
    if (!font || !rt || text.text.empty()) return glm::vec4(0);
    engine::TextLayout layout =
        font->Layout(text.text, text.fontSize, rt->Rect(), text.alignment, text.wrap, text.lineSpacing);
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::mat3 m = rt->LocalToScreen();
    for (const engine::GlyphQuad& g : layout.quads) {
        for (glm::vec2 c : {g.min, g.max, glm::vec2(g.min.x, g.max.y), glm::vec2(g.max.x, g.min.y)}) {
            glm::vec2 p(m * glm::vec3(c, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (layout.quads.empty()) return glm::vec4(0);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class ScreenShapesTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gameplay->currentWorld = DataManagerQv::Ins()->Worlds->Datas.front();
        DataManagerQv::SetIsSelectedView(true);
    }
    void TearDown() override {
        window.reset();
        engine::Screen::SetSafeAreaInsets({});
        engine::Screen::SetSize(1280, 720);
        ScreenTest::TearDown();
    }
    void UseShape(const Shape& s) {
        engine::Screen::SetSize(s.width, s.height);
        engine::Screen::SetSafeAreaInsets(s.safe);
    }
    void CloseAll() {
        GUIController::Ins()->HideAllGUI();
        Settle();
    }

    // Every visible button of an open screen: inside the safe area (list rows may scroll out
    // of it) and at least 9 mm tall and wide at the shape's density.
    void ExpectButtonsReachable(BaseGUI& screen, const Shape& shape) {
        const glm::vec4 safe = engine::Screen::SafeArea();
        const float minPx = kMinButtonMm / 25.4f * shape.Dpi();
        for (engine::Selectable* b : screen.GetGameObject().GetComponentsInChildren<engine::Selectable>()) {
            engine::GameObject& go = b->GetGameObject();
            if (!Visible(go)) continue;
            if (!go.GetComponent<engine::RectTransform>()) continue;
            const glm::vec4 box = HitBox(go);
            SCOPED_TRACE(Path(go));
            if (!InScrollView(go)) {
                EXPECT_TRUE(Inside(box, safe)) << box.x << "," << box.y << " " << box.z << "x" << box.w;
            }
            EXPECT_GE(std::min(box.z, box.w), minPx) << "mm: " << std::min(box.z, box.w) / shape.Dpi() * 25.4f;
        }
    }

    // Nothing clipped or overlapping: each text's glyphs inside its own rectangle and the safe
    // area, no two buttons on top of each other, no two texts on top of each other.
    void ExpectLaidOutCleanly(BaseGUI& screen) {
        const glm::vec4 safe = engine::Screen::SafeArea();
        std::vector<std::pair<std::string, glm::vec4>> texts, buttons;
        for (engine::Text* t : screen.GetGameObject().GetComponentsInChildren<engine::Text>()) {
            engine::GameObject& go = t->GetGameObject();
            if (!Visible(go) || InScrollView(go) || t->text.empty()) continue;
            const glm::vec4 glyphs = GlyphBounds(*t);
            const glm::vec4 own = go.GetComponent<engine::RectTransform>()->ScreenBounds();
            SCOPED_TRACE(Path(go) + " \"" + t->text + "\"");
            EXPECT_TRUE(Inside(glyphs, safe));
            EXPECT_TRUE(Inside(glyphs, own, 2)) << "text wider or taller than its box";
            texts.emplace_back(Path(go), glyphs);
        }
        for (engine::Selectable* b : screen.GetGameObject().GetComponentsInChildren<engine::Selectable>()) {
            engine::GameObject& go = b->GetGameObject();
            if (!Visible(go) || InScrollView(go)) continue;
            buttons.emplace_back(Path(go), HitBox(go));
        }
        for (auto* list : {&texts, &buttons}) {
            for (size_t i = 0; i < list->size(); ++i) {
                for (size_t j = i + 1; j < list->size(); ++j) {
                    EXPECT_FALSE(Overlap((*list)[i].second, (*list)[j].second))
                        << (*list)[i].first << " overlaps " << (*list)[j].first;
                }
            }
        }
    }

    std::unique_ptr<engine::RenderWindow> window;
};

TEST_F(ScreenShapesTest, EveryScreensButtonsAreInsideTheSafeAreaAndNineMillimetresTall) {
    std::vector<std::string> names = KeloExtension::GUI::BaseGUIExtension::AllImplements();
    std::sort(names.begin(), names.end());
    for (const Shape& shape : {kPhone16x9, kPhone19x9Notch, kPhone20x9, kTablet4x3}) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            CloseAll();
            BaseGUI* screen = GUIController::Ins()->GetGUI("", name);
            if (!screen) continue;  // a screen class without a template of its own
            screen->Open();
            Settle();
            ExpectButtonsReachable(*screen, shape);
        }
    }
    CloseAll();
}

TEST_F(ScreenShapesTest, PlayScreenAndTwoPopUpsDrawWithNothingClippedOrOverlapping) {
    [[maybe_unused]] testing_support::DriverLeaksIgnored ignore;
    // One window big enough for every shape (a GL context's textures do not outlive it); each
    // shape draws into its lower-left corner, at half its pixels: the layout scales with the
    // screen, so what fits at half size fits at full size.
    std::string error;
    window = testing_support::OpenOffscreen(*runtime->Get<engine::Renderer>(), 1200, 768, error);
    for (const Shape& full : {kPhone16x9, kPhone19x9Notch, kTablet4x3}) {
        SCOPED_TRACE(full.name);
        const Shape shape{full.name, full.width / 2, full.height / 2, full.diagonalInches,
                          {full.safe.left / 2, full.safe.top / 2, full.safe.right / 2, full.safe.bottom / 2}};
        UseShape(shape);
        auto draw = [&](BaseGUI& screen, const char* what) {
            Settle();
            ExpectLaidOutCleanly(screen);
            if (!window) return;
            Frames(1);
            auto path = std::filesystem::temp_directory_path() /
                        (std::string("parkour-shape-") + shape.name + "-" + what + ".png");
            EXPECT_TRUE(runtime->Get<engine::Renderer>()->WriteScreenshot(path.string()));
        };
        CloseAll();
        PlayGUIQv* play = Open<PlayGUIQv>();
        ASSERT_NE(play, nullptr);
        draw(*play, "play");
        ReviveGUIQv* revive = Open<ReviveGUIQv>();
        ASSERT_NE(revive, nullptr);
        draw(*revive, "revive");
        CloseAll();
        CheckPointGUIQv* checkpoint = Open<CheckPointGUIQv>();
        ASSERT_NE(checkpoint, nullptr);
        draw(*checkpoint, "checkpoint");
    }
    CloseAll();
}

}  // namespace
