/*
 * Checks the renderer from two sides: by the pixels it draws and by the number of draw calls it
 * makes. The first test opens an offscreen window, builds a scene with a box, a floor, a light and
 * a button, runs frames and reads the image back. It judges the colours by loose thresholds
 * instead of comparing with a stored picture, then watches the shadow draw calls as the box rests
 * and moves. The second test opens no window and reads only the renderer's counts. In both, the
 * engine modules must be registered before the Renderer can be fetched from the runtime.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"

namespace {

using namespace engine;

using testing_support::DriverLeaksIgnored;

// Renders a small scene with SDL's offscreen driver (a real GLES context, no display server).
TEST(ScreenshotTest, SkyLitBoxWithShadowAndButtonText) {
    // Declared first, so it is destroyed last, after the runtime and the window have been torn
    // down.
    [[maybe_unused]] DriverLeaksIgnored ignore;
    std::unique_ptr<RenderWindow> window;  // outlives the runtime, whose renderer draws into it
    Runtime rt;
    RegisterEngineModules(rt);
    Renderer& renderer = *rt.Get<Renderer>();
    std::string error;
    window = testing_support::OpenOffscreen(renderer, 320, 240, error);
    // Without a GLES context there is nothing to judge, so the test is skipped and not failed.
    if (!window) GTEST_SKIP() << "no GLES context here: " << error;

    auto& cam = GameObject::Create("Camera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 3, -8});
    // Looking straight at the box's position puts it at the centre of the 320x240 image, where the
    // box pixel is sampled later.
    cam.GetTransform().LookAt({0, 0.5f, 0});
    auto& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>();
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    auto ground = std::make_shared<Material>();
    ground->color = {0.85f, 0.85f, 0.8f, 1};
    auto red = std::make_shared<Material>();
    red->color = {0.9f, 0.3f, 0.25f, 1};
    auto& floor = GameObject::Create("Floor");
    floor.AddComponent<MeshRenderer>()->mesh = Mesh::Primitive("plane");
    floor.GetComponent<MeshRenderer>()->SetMaterial(ground);
    auto& box = GameObject::Create("Box");
    box.AddComponent<MeshRenderer>()->mesh = Mesh::Primitive("box");
    box.GetComponent<MeshRenderer>()->SetMaterial(red);
    box.GetTransform().SetPosition({0, 0.5f, 0});

    bool haveUi = false;
    // Without a default font the label cannot be drawn, so the button and text counts are left out
    // while the scene checks still run.
    haveUi = Font::Default() != nullptr;
    auto& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<RectTransform>();
    // A zero reference resolution turns scaling off, so the button's offsets and size below are
    // screen pixels. The pixel ranges checked later depend on this.
    canvasGo.AddComponent<Canvas>()->referenceResolution = glm::vec2(0);
    auto& buttonGo = GameObject::Create("Button", &canvasGo.GetTransform());
    auto* br = buttonGo.AddComponent<RectTransform>();
    br->anchorMin = br->anchorMax = br->pivot = {0, 0};
    br->anchoredPosition = {10, 10};
    br->sizeDelta = {120, 40};
    auto* bg = buttonGo.AddComponent<Image>();
    bg->sprite = ProceduralSprite::Get(SpriteShape::RoundedRect);
    bg->imageType = ImageType::Sliced;
    bg->color = {0.1f, 0.2f, 0.6f, 1};
    buttonGo.AddComponent<Button>();
    auto& label = GameObject::Create("Label", &buttonGo.GetTransform());
    label.AddComponent<RectTransform>()->Stretch();
    auto* text = label.AddComponent<Text>();
    text->text = "PLAY";
    text->fontSize = 28;
    text->color = Color::White();

    rt.Frames(3);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.Backend().ReadPixels(px, w, h));
    // The sample positions below are fixed for this width, so any other width ends the test here.
    ASSERT_EQ(w, 320);
    // Pixels are four bytes each, stored row by row from the top, and the fourth byte is dropped.
    // For (160, 2) the index is (2 * 320 + 160) * 4 = 3200. The position is not range checked, so
    // callers must stay inside the image.
    auto at = [&](int x, int y) {  // y from the top
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // Sky: the gradient toward its top colour, not the flat horizon colour the frame is cleared
    // to (red 199 by default).
    glm::ivec3 sky = at(160, 2);
    EXPECT_GT(sky.b, sky.r) << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.b, 150);
    EXPECT_LT(sky.r, 199 - 25) << sky.r << "," << sky.g << "," << sky.b;
    // The box (red, lit) differs from the background around the image centre.
    glm::ivec3 boxPx = at(160, 130);
    EXPECT_GT(boxPx.r, boxPx.b + 40) << boxPx.r << "," << boxPx.g << "," << boxPx.b;
    // A shadow: some floor pixels are clearly darker than the lit floor.
    int litFloor = 0, shadowed = 0;
    for (int y = 150; y < 235; ++y) {
        for (int x = 0; x < 320; ++x) {
            glm::ivec3 c = at(x, y);
            // The floor's material is nearly grey, so its red and green stay close together, while
            // those of the red box lie far apart.
            if (std::abs(c.r - c.g) > 30) continue;  // the box or the button
            int lum = c.r + c.g + c.b;
            // Sums from 400 to 500 count as neither, which leaves a gap between lit floor and
            // shadow for soft edges. Sums of 60 or less are left out as well.
            if (lum > 500)
                ++litFloor;
            else if (lum < 400 && lum > 60)
                ++shadowed;
        }
    }
    EXPECT_GT(litFloor, 500);
    EXPECT_GT(shadowed, 100);
    if (haveUi) {
        // Button at the bottom-left (rows 190..229 from the top); its text is white.
        int buttonPx = 0, textPx = 0;
        // The range stays 2 px inside the button, away from its blended edges. That leaves 36 rows
        // of 116 pixels, 4176 in all, of which 1500 must be clearly blue and 40 nearly white.
        for (int y = 192; y < 228; ++y) {
            for (int x = 12; x < 128; ++x) {
                glm::ivec3 c = at(x, y);
                // The button's colour of 0.1 red and 0.6 blue is about 25 and 153 in bytes, well
                // within these limits.
                if (c.b > 120 && c.r < 60) ++buttonPx;
                if (c.r > 200 && c.g > 200 && c.b > 200) ++textPx;
            }
        }
        EXPECT_GT(buttonPx, 1500);
        EXPECT_GT(textPx, 40);
    }
    // The shadow map is reused while nothing moves, and redrawn when a caster does.
    rt.Frame(1.0 / 60);
    EXPECT_EQ(renderer.Stats().shadowDrawCalls, 0);
    // Only the box moves, by half a unit, and that alone must cause the shadow map to be drawn
    // again.
    box.GetTransform().SetPosition({0.5f, 0.5f, 0});
    rt.Frame(1.0 / 60);
    EXPECT_GT(renderer.Stats().shadowDrawCalls, 0);
    // The picture is written while the backend is still attached, since the next step takes it
    // away.
    if (HasFailure() || std::getenv("PARKOUR_KEEP_SCREENSHOT"))
        renderer.WriteScreenshot("screenshot-test.png");
    // Detaches the renderer from its backend while the runtime and the window both still exist.
    renderer.SetBackend(nullptr);
    // The screen size is static and would otherwise carry over into later tests.
    Screen::SetSize(1280, 720);
}

TEST(RendererTest, SharedMeshAndMaterialBatchIntoOneCall) {
    Runtime rt;
    RegisterEngineModules(rt);
    auto& cam = GameObject::Create("Camera");
    cam.AddComponent<Camera>();
    std::vector<std::shared_ptr<Material>> mats(4);
    // Four separate material objects with equal contents. They still count as different, since
    // four batches are expected below.
    for (auto& m : mats) m = std::make_shared<Material>();
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("Cube");
        auto* mr = go.AddComponent<MeshRenderer>();
        // Even numbers take the sphere with material 0 or 2 and odd ones the box with material 1
        // or 3. Only 4 of the 8 possible pairs occur, each with 25 cubes. Merging them needs
        // Primitive to give the same mesh each time for a name.
        mr->mesh = Mesh::Primitive(i % 2 ? "box" : "sphere");
        mr->SetMaterial(mats[i % 4]);
    }
    Renderer& r = *rt.Get<Renderer>();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(r.Stats().objects, 100);
    EXPECT_EQ(r.LastFrame().opaque.size(), 4u);  // i%2 and i%4 pair up: 4 mesh x material pairs
    int drawn = r.Stats().drawCalls;
    r.SetInstancing(false);
    rt.Frame(1.0 / 60);
    // Without instancing each of the 100 objects takes its own call instead of sharing 4, so 96
    // are added. Comparing the difference cancels any calls that are the same in both frames.
    EXPECT_EQ(r.Stats().drawCalls - drawn, 96);
}

}  // namespace
