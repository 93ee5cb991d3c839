#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManagerQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using testing_support::DriverLeaksIgnored;

// Relative luminance of an sRGB pixel, as the contrast-ratio formula wants it.
double Luminance(const uint8_t* p) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// The play screen's HUD and the kit's progress bar, drawn offscreen over a bright and a dark
// scene (the camera's clear colour); skipped without a GLES context.
class HudLookTest : public ui_test::UiTest {
protected:
    bool StartRenderer(int width = 960, int height = 540) {
        renderer = runtime.Get<engine::Renderer>();
        std::string error;
        window = testing_support::OpenOffscreen(*renderer, width, height, error);
        if (!window) return false;
        runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera->clear = engine::CameraClear::Color;
        return true;
    }
    void Draw(engine::Color scene) {
        camera->backgroundColor = scene;
        Frames(2);
        ASSERT_TRUE(renderer->Backend().ReadPixels(px, w, h));
        renderer->WriteScreenshot(
            (std::filesystem::temp_directory_path() / ("parkour-hud-" + scene.ToHexRGB() + ".png")).string());
    }
    // The pixel at (x, y) from the bottom-left, as rectangles are given (the read rows run top down).
    const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4]; }
    glm::vec4 Bounds(engine::GameObject& root, const char* child) {
        engine::Transform* t = root.GetTransform().Find(child);
        EXPECT_NE(t, nullptr) << child;
        return t ? t->GetGameObject().GetComponent<engine::RectTransform>()->ScreenBounds() : glm::vec4(0);
    }
    // Contrast of a caption: its brightest pixels (the letters) against what most of its box
    // shows (the backing, or the scene when there is none).
    double CaptionContrast(const glm::vec4& b) {
        std::vector<double> lum;
        for (int y = std::max(0, int(b.y)); y < std::min(h, int(b.y + b.w)); ++y)
            for (int x = std::max(0, int(b.x)); x < std::min(w, int(b.x + b.z)); ++x) lum.push_back(Luminance(At(x, y)));
        if (lum.empty()) return 0;
        std::sort(lum.begin(), lum.end());
        const double text = lum[lum.size() * 98 / 100], back = lum[lum.size() / 3];
        return (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05);
    }

    std::unique_ptr<engine::RenderWindow> window;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
};

TEST_F(HudLookTest, CaptionsReadOverABrightAndADarkScene) {
    [[maybe_unused]] DriverLeaksIgnored ignore;
    if (!StartRenderer()) GTEST_SKIP() << "no GLES context here";
    engine::GameObject::Create("Data").AddComponent<DataManagerQv>();
    PlayGUIQv* play = KeloExtension::GUI::GUIController::Ins()->Open<PlayGUIQv>();
    ASSERT_NE(play, nullptr);
    Seconds(0.5);
    const char* captions[] = {"TopLeft/Pause/Caption", "TopLeft/Shop/Caption", "TopRight/View/Caption",
                              "TopRight/Hide/Caption"};
    // A sunlit pale sky (the first play's 1.4:1) and a night-dark one.
    for (engine::Color scene : {*engine::Color::Parse("#FBE6CF"), *engine::Color::Parse("#101522")}) {
        SCOPED_TRACE(scene.ToHexRGB());
        Draw(scene);
        for (const char* caption : captions) {
            SCOPED_TRACE(caption);
            EXPECT_GE(CaptionContrast(Bounds(play->GetGameObject(), caption)), 4.5);
        }
    }
}

TEST_F(HudLookTest, AProgressFillStaysInsideItsRoundedTrack) {
    [[maybe_unused]] DriverLeaksIgnored ignore;
    if (!StartRenderer(1920, 1080)) GTEST_SKIP() << "no GLES context here";  // one pixel a canvas unit
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    auto* rect = canvas.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* c = canvas.AddComponent<engine::Canvas>();
    c->referenceResolution = {1920, 1080};
    c->matchWidthOrHeight = 1;
    engine::GameObject* bar = engine::Resources::Instantiate("Prefabs/UI/ProgressBar", &canvas.GetTransform());
    ASSERT_NE(bar, nullptr);
    engine::Image* fill = bar->GetTransform().Find("Fill")->GetGameObject().GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);
    const glm::ivec3 green(0x3C, 0xC4, 0x5A);
    for (float amount : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(amount);
        fill->fillAmount = amount;
        Draw(*engine::Color::Parse("#101522"));
        const glm::vec4 track = Bounds(*bar, "");
        const glm::vec4 inner = Bounds(*bar, "Fill");
        const float r = track.w / 2, cy = track.y + track.w / 2;
        int filled = 0, outside = 0;
        float right = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = At(x, y);
                if (std::abs(p[0] - green.r) > 24 || std::abs(p[1] - green.g) > 24 || std::abs(p[2] - green.b) > 24)
                    continue;
                ++filled;
                right = std::max(right, x + 0.5f);
                // Inside the track's pill: within r of its middle line.
                const float px = std::clamp(x + 0.5f, track.x + r, track.x + track.z - r);
                if (std::hypot(x + 0.5f - px, y + 0.5f - cy) > r + 1.5f) ++outside;  // past its edge's blur
            }
        }
        EXPECT_EQ(outside, 0);
        if (amount == 0) {
            EXPECT_EQ(filled, 0);
        } else {
            EXPECT_GT(filled, 50);
            EXPECT_NEAR(right, inner.x + inner.z * amount, 3.0f);  // the fill reaches its amount
        }
    }
}

}  // namespace
