/*
 * Renders a popup prefab into a 640 by 360 offscreen window, reads the pixels back and checks that
 * the expected colours cover enough of each element. The places to look at come from the laid-out
 * rectangles of the named children, so frames must run before anything is measured. Picture
 * converts those rectangles, whose y grows upwards, into picture rows counted from the top. The
 * test is skipped where no graphics context can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ButtonScale.h"
#include "tests/game/ui/UiTestSupport.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"


namespace {

using testing_support::DriverLeaksIgnored;

class UiKitScreenshotTest : public ui_test::UiTest {};

// Counts pixels of a colour (within a tolerance) in a screen rectangle given in pixels, y from
// the top of the picture.
struct Picture {
    // Four bytes per pixel, row after row from the top, with w and h in pixels.
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    glm::ivec3 At(int x, int y) const {
        // Widened to size_t before multiplying, so the offset is not computed in int. With w =
        // 640, the pixel x = 3, y = 2 starts at byte (1280 + 3) * 4 = 5132. The caller must keep x
        // and y inside the picture.
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    int Count(glm::vec4 screenBounds, glm::ivec3 colour, int tolerance) const {
        int n = 0;
        int x0 = static_cast<int>(screenBounds.x), x1 = static_cast<int>(screenBounds.x + screenBounds.z);
        // The bounds hold the lower left corner in x and y and the size in z and w. With h = 360,
        // y = 100 and a height of 50, the rows run from 210 up to but not including 260.
        int top = h - static_cast<int>(screenBounds.y + screenBounds.w),
            bottom = h - static_cast<int>(screenBounds.y);
        // Clamping to the picture means a rectangle that is empty or wholly outside counts 0
        // instead of reading past the buffer.
        for (int y = std::max(0, top); y < std::min(h, bottom); ++y) {
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                glm::ivec3 c = At(x, y);
                if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                    std::abs(c.b - colour.b) <= tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }
};

TEST_F(UiKitScreenshotTest, SamplePopupShowsItsTextsAndButtons) {
    // Declared before the window, so it is destroyed after it.
    [[maybe_unused]] DriverLeaksIgnored ignore;
    engine::Renderer& renderer = *runtime.Get<engine::Renderer>();
    std::string error;
    auto window = testing_support::OpenOffscreen(renderer, 640, 360, error);
    if (!window) GTEST_SKIP() << "no GLES context here: " << error;

    auto& canvasGo = engine::GameObject::Create("Canvas");
    canvasGo.AddComponent<engine::RectTransform>();
    // The reference and the window are both 16:9, so width and height give the same ratio of one
    // third.
    canvasGo.AddComponent<engine::Canvas>()->referenceResolution = {1920, 1080};
    engine::GameObject* popup =
        engine::Resources::Instantiate("Prefabs/UI/SamplePopup", &canvasGo.GetTransform());
    ASSERT_NE(popup, nullptr);
    runtime.Frames(3);

    Picture pic;
    ASSERT_TRUE(renderer.Backend().ReadPixels(pic.px, pic.w, pic.h));
    ASSERT_EQ(pic.w, 640);
    auto path = std::filesystem::temp_directory_path() / "parkour-ui-kit-sample-popup.png";
    EXPECT_TRUE(renderer.WriteScreenshot(path.string()));

    // A child that is not found records a failure and yields an empty rectangle, so the pixel
    // counts that follow come out as 0 rather than dereferencing null.
    auto bounds = [&](const char* child) {
        engine::Transform* t = popup->GetTransform().Find(child);
        EXPECT_NE(t, nullptr) << child;
        return t ? t->GetGameObject().GetComponent<engine::RectTransform>()->ScreenBounds() : glm::vec4(0);
    };
    const glm::ivec3 white(255, 255, 255), green(0x3C, 0xC4, 0x5A), gold(0xFF, 0xB0, 0x20),
        red(0xE8, 0x45, 0x3C), panel(0xF4, 0xF6, 0xFB), dark(0x1F, 0x2A, 0x44);
    // The panel is light, its header dark with a white title.
    EXPECT_GT(pic.Count(bounds("Panel"), panel, 6), 10000);
    EXPECT_GT(pic.Count(bounds("Panel/Header"), dark, 6), 3000);
    // Text is matched with a tolerance of 40 instead of 6, because smoothed letter edges blend
    // with the background.
    EXPECT_GT(pic.Count(bounds("Panel/Header/Title"), white, 40), 150);
    // The body text: dark letters on the light panel.
    EXPECT_GT(pic.Count(bounds("Panel/Body"), dark, 40), 150);
    // Each button shows in its colour with light letters or icon on it.
    struct ButtonCase {
        const char* path;
        glm::ivec3 colour;
    };
    for (ButtonCase b : {ButtonCase{"Panel/Continue", green}, ButtonCase{"Panel/Reward", gold},
                         ButtonCase{"Panel/Close", red}}) {
        SCOPED_TRACE(b.path);
        glm::vec4 r = bounds(b.path);
        // At least two fifths of the rectangle must have the button's colour, which leaves room
        // for corners, label and icon. A 100 by 30 rectangle needs more than 1200 such pixels.
        EXPECT_GT(pic.Count(r, b.colour, 8), static_cast<int>(r.z * r.w * 0.4f));
        EXPECT_GT(pic.Count(r, white, 40), 40);
        engine::Transform* t = popup->GetTransform().Find(b.path);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->GetGameObject().GetComponent<KeloExtension::GUI::ButtonScale>(), nullptr);
    }
    // The reward button carries its ad badge.
    EXPECT_GT(pic.Count(bounds("Panel/Reward/AdBadge"), red, 8), 60);
    // Body text at least 4% of the screen height.
    auto* body = popup->GetTransform().Find("Panel/Body")->GetGameObject().GetComponent<engine::Text>();
    // Font size is in canvas units and the scale factor turns it into window pixels. The limit is
    // 0.04 * 360 = 14.4, lowered by one percent for rounding to about 14.26.
    float px = body->fontSize * canvasGo.GetComponent<engine::Canvas>()->ScaleFactor();
    EXPECT_GE(px, 0.04f * 360 * 0.99f);
}

}  // namespace
