#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/GameModule.h"
#include "game/world/DisableObjectGroundQv.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"

namespace {

using testing_support::DriverLeaksIgnored;

// Each trap template alone on a neutral floor, seen the way a player walking up to it sees it,
// drawn offscreen (skipped without a GLES context). The pictures are left in the temp folder
// (parkour-trap-*.png) to be looked at.
class TrapLookTest : public ::testing::Test {
protected:
    static constexpr int kW = 640, kH = 360;

    bool StartRenderer() {
        game::RegisterGame(runtime);
        runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        renderer = runtime.Get<engine::Renderer>();
        std::string error;
        window = testing_support::OpenOffscreen(*renderer, kW, kH, error);
        if (!window) return false;

        engine::GameObject& cam = engine::GameObject::Create("Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        camera->clear = engine::CameraClear::Color;
        camera->backgroundColor = {0.55f, 0.62f, 0.70f, 1};
        camera->fieldOfView = 50;
        auto* sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
        sun->shadows = false;
        sun->GetTransform().SetRotation(engine::Transform::EulerToQuat({50, 30, 0}));
        return true;
    }
    // Pixels of the warning colour (#E8453C, lit or in shade): strongly red, little green or blue.
    int WarningPixels() const {
        int count = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            const int r = px[i], g = px[i + 1], b = px[i + 2];
            count += r > 110 && r > 2 * g && r > 2 * b;
        }
        return count;
    }
    // Pixels of the go colour (#3CC45A) that marks where to step.
    int GoPixels() const {
        int count = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            const int r = px[i], g = px[i + 1], b = px[i + 2];
            count += g > 110 && g > 1.6 * r && g > 1.6 * b;
        }
        return count;
    }
    void Capture(const std::string& name) {
        runtime.Frames(1, 1.0 / 60.0);
        ASSERT_TRUE(renderer->Backend().ReadPixels(px, w, h));
        auto path = std::filesystem::temp_directory_path() / ("parkour-trap-" + name + ".png");
        EXPECT_TRUE(renderer->WriteScreenshot(path.string()));
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::RenderWindow> window;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
};

struct Look {
    const char* name;
    float distance;  // camera distance for the template's footprint
    bool warns;      // shows the warning colour before it hurts
    bool onFloor = true;
};

TEST_F(TrapLookTest, EveryHazardShowsTheWarningColourBeforeItHurts) {
    [[maybe_unused]] DriverLeaksIgnored ignore;
    if (!StartRenderer()) GTEST_SKIP() << "no GLES context here";
    const Look looks[] = {
        {"BearTrap", 4, true},
        {"PopUpSpikes", 5, true},
        {"SwingingBlade", 11, true},
        {"MovingSaw", 6, true},
        {"DeadlyStream", 10, true, false},
        {"CollapseFloor", 5, true, false},
        {"FakeTile", 5, true, false},
        {"Chomper", 6, true},
        {"HiddenSpikes", 5, false},        // only its tell shows before it fires
        {"VanishStone", 5, false, false},  // lit below; not a hazard, its ring says "step here"
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        engine::GameObject* floor =
            look.onFloor ? engine::Resources::Instantiate("Prefabs/Rooms/PlatformLarge") : nullptr;
        engine::GameObject* trap = engine::Resources::Instantiate(std::string("Prefabs/Traps/") + look.name);
        ASSERT_NE(trap, nullptr);
        camera->GetTransform().SetPosition({0, look.distance * 0.6f, -look.distance});
        camera->GetTransform().SetRotation(engine::Transform::EulerToQuat({31, 0, 0}));
        runtime.Frames(10, 1.0 / 60.0);  // past the first frame of the periodic traps
        auto* stone = trap->GetComponent<DisableObjectGroundQv>();
        if (stone) {
            stone->target = &engine::GameObject::Create("Barrier");
            stone->Active(true);
        }
        Capture(look.name);
        if (look.warns) {
            EXPECT_GT(WarningPixels(), 150) << "the warning colour should be plain from the approach";
        } else {
            EXPECT_LT(WarningPixels(), 150) << "no warning colour on something that is not a threat";
        }
        if (stone) {
            EXPECT_GT(GoPixels(), 150) << "a lit stone stands out";
        }
        engine::GameObject::Destroy(trap);
        if (floor) engine::GameObject::Destroy(floor);
        runtime.Frames(1, 1.0 / 60.0);
    }
}

}  // namespace
