#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "game/data/HatDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"


namespace {

using testing_support::DriverLeaksIgnored;

// Every shipped skin side by side, each in its own graphic holder, drawn offscreen (skipped without
// a GLES context) against a flat backdrop. The pictures are left in the temp folder
// (parkour-characters-*.png) to be looked at.
class CharacterLookTest : public ::testing::Test {
protected:
    static constexpr int kW = 1600, kH = 600;
    static constexpr float kSpacing = 1.0f;

    bool StartRenderer() {
        game::RegisterGame(runtime);
        runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        renderer = runtime.Get<engine::Renderer>();
        std::string error;
        window = testing_support::OpenOffscreen(*renderer, kW, kH, error);
        if (!window) return false;
        return true;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> List(const std::string& path) {
        std::vector<std::shared_ptr<T>> out;
        if (auto list = engine::Resources::Load<ListShopDataZ>(path)) {
            for (auto& d : list->Datas) {
                if (auto t = std::dynamic_pointer_cast<T>(d)) out.push_back(t);
            }
        }
        return out;
    }
    // A row of holders along x, facing the camera (which looks along -Z from z = +z0).
    std::vector<CharacterGraphicQv*> Lineup(size_t n) {
        std::vector<CharacterGraphicQv*> out;
        for (size_t i = 0; i < n; ++i) {
            engine::GameObject* go = engine::Resources::Instantiate("Characters/CharacterGraphic");
            if (!go) break;
            const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kSpacing;
            go->GetTransform().SetPosition({x, 0, 0});
            out.push_back(go->GetComponent<CharacterGraphicQv>());
        }
        return out;
    }
    // The camera (looking along -Z from z = +8, or along +Z from z = -8 when `fromBehind`) and
    // the sun over its shoulder.
    void Aim(bool fromBehind) {
        if (!camera) {
            engine::GameObject& go = engine::GameObject::Create("Camera");
            go.SetTag("MainCamera");
            camera = go.AddComponent<engine::Camera>();
            camera->clear = engine::CameraClear::Color;
            camera->backgroundColor = kBackdrop;
            camera->fieldOfView = 30;
            sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
            sun->shadows = false;
        }
        camera->GetTransform().SetPosition({0, 1.1f, fromBehind ? -8.0f : 8.0f});
        camera->GetTransform().SetRotation(
            engine::Transform::EulerToQuat({4, fromBehind ? 0.0f : 180.0f, 0}));
        sun->GetTransform().SetRotation(engine::Transform::EulerToQuat({50, fromBehind ? 30.0f : 200.0f, 0}));
    }
    void Capture(const std::string& name) {
        runtime.Frames(1, 1.0 / 60.0);
        ASSERT_TRUE(renderer->Backend().ReadPixels(px, w, h));
        auto path = std::filesystem::temp_directory_path() / ("parkour-characters-" + name + ".png");
        EXPECT_TRUE(renderer->WriteScreenshot(path.string()));
    }
    // The pixels of the column of `g` (one character's slot in a lineup of `n`) that are not the
    // backdrop; `histogram`, when given, gets their colours in 4 × 4 × 4 bins, as fractions.
    int Figure(const CharacterGraphicQv& g, size_t n, std::vector<float>* histogram = nullptr) const {
        std::vector<float> bins(64, 0);
        const glm::vec3 backdrop = glm::vec3(kBackdrop.r, kBackdrop.g, kBackdrop.b) * 255.0f;
        const int count = EachPixel(g, n, [&](glm::vec3 c) {
            if (glm::distance(c, backdrop) < 12) return false;
            bins[(static_cast<int>(c.r) / 64) * 16 + (static_cast<int>(c.g) / 64) * 4 +
                 static_cast<int>(c.b) / 64] += 1;
            return true;
        });
        if (histogram) {
            for (float& b : bins) b /= static_cast<float>(std::max(count, 1));
            *histogram = bins;
        }
        return count;
    }
    // The pixels of `g`'s column in the jetpack's flame colours.
    int Flame(const CharacterGraphicQv& g, size_t n) const {
        return EachPixel(g, n, [](glm::vec3 c) { return c.r > 230 && c.g > 150 && c.b < 130; });
    }
    template <class Pred>
    int EachPixel(const CharacterGraphicQv& g, size_t n, Pred&& pred) const {
        const int slot = static_cast<int>(kW / (n + 1.0));
        const glm::vec3 at = g.GetTransform().Position() + glm::vec3(0, 0.9f, 0);
        const int cx = static_cast<int>(camera->WorldToScreenPoint(at).x);
        int count = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = std::max(0, cx - slot / 2); x < std::min(w, cx + slot / 2); ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                count += pred(glm::vec3(p[0], p[1], p[2])) ? 1 : 0;
            }
        }
        return count;
    }

    const engine::Color kBackdrop{0.16f, 0.18f, 0.22f, 1};
    engine::Runtime runtime;
    std::unique_ptr<engine::RenderWindow> window;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
};

// Each skin draws a whole figure of its own colours; the front shows each with a hat (the bare
// head included), the back with the jetpack on.
TEST_F(CharacterLookTest, EverySkinDrawsItsOwnFigureWithItsHatAndJetpack) {
    [[maybe_unused]] DriverLeaksIgnored ignore;
    if (!StartRenderer()) GTEST_SKIP() << "no GLES context here";
    auto skins = List<SkinDataZ>("Datas/_List/Skins");
    auto hats = List<HatDataZ>("Datas/_List/Hats");
    ASSERT_GE(skins.size(), 2u);
    ASSERT_FALSE(hats.empty());
    const size_t n = skins.size();
    std::vector<CharacterGraphicQv*> row = Lineup(n);
    ASSERT_EQ(row.size(), n);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_NE(row[i]->ChangeModel(skins[i]), nullptr) << skins[i]->ID;
        row[i]->ChangeHat(hats[i % hats.size()]);
        row[i]->ToggleView(true);
        // Facing the camera (the model faces +Z).
        row[i]->SetRotation(engine::Transform::EulerToQuat({0, 0, 0}));
    }
    Aim(false);
    runtime.Frames(20, 1.0 / 60.0);
    Capture("front");
    std::vector<std::vector<float>> colours(n);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(skins[i]->ID);
        // A figure about 1.75 tall seen from 8 units covers thousands of pixels at this size.
        EXPECT_GT(Figure(*row[i], n, &colours[i]), 8000);
    }
    // No two skins share their palette: at least a fifth of one figure's colours differ.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            float l1 = 0;
            for (size_t b = 0; b < 64; ++b) l1 += std::abs(colours[i][b] - colours[j][b]);
            EXPECT_GT(l1, 0.4f) << skins[i]->ID << " looks like " << skins[j]->ID;
        }
    }

    auto jetpack = engine::Resources::Load<VehicleDataZ>("Characters/Vehicles/JetpackVehicle");
    ASSERT_TRUE(jetpack);
    Aim(true);
    Capture("back");
    std::vector<int> flameBefore(n);
    for (size_t i = 0; i < n; ++i) flameBefore[i] = Flame(*row[i], n);
    for (auto* g : row) g->SetVehicle(jetpack);
    runtime.Frames(30, 1.0 / 60.0);
    Capture("back-jetpack");
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(skins[i]->ID);
        EXPECT_GT(Flame(*row[i], n), flameBefore[i] + 150);  // the jetpack burns on every back
    }
}

}  // namespace
