#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/camera/RotatorQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "support/TestWorld.h"

namespace camera_test {

// A headless world with what the camera needs: the gameplay manager holding two view
// configurations, the scene camera with its brain, a controller with `cameraCount` virtual
// cameras (each with noise and collision avoidance), and a player root with the rotator and its
// follow target. Settings come from an in-memory preferences store.
class CameraRigTest : public game_test::PrefsTest {
protected:
    static constexpr float kTpsDistance = 4.5f;
    static constexpr float kFpsDistance = 0.1f;

    void SetUp() override {
        PrefsTest::SetUp();
        world = std::make_unique<testing_support::TestWorld>();
        configs = std::make_shared<GameConfigsZ>();
        configs->TPSConfigs.CameraDistance = kTpsDistance;
        configs->TPSConfigs.CFTLocalPosition = {0, 1.5f, 0};
        configs->FPSConfigs.CameraDistance = kFpsDistance;
        configs->FPSConfigs.CFTLocalPosition = {0, 1.7f, 0.2f};
        engine::GameObject& gmObject = engine::GameObject::Create("GameplayManager");
        manager = gmObject.AddComponent<GameplayManagerQv>();
        manager->configs = configs;

        brain = engine::GameObject::Create("Main Camera").AddComponent<engine::CameraBrain>();
        brain->defaultBlendTime = 0.5f;
    }
    void TearDown() override {
        world.reset();
        PrefsTest::TearDown();
    }

    VirtualCameraControllerQv* MakeController(int cameraCount = 2) {
        engine::GameObject& root = engine::GameObject::Create("CameraRig");
        root.SetActive(false);
        for (int i = 0; i < cameraCount; ++i) {
            engine::GameObject& cam =
                engine::GameObject::Create("VCam" + std::to_string(i), &root.GetTransform());
            cameras.push_back(cam.AddComponent<engine::VirtualCamera>());
            cam.AddComponent<engine::CameraNoise>();
            cam.AddComponent<engine::CameraCollider>();
        }
        auto* c = root.AddComponent<VirtualCameraControllerQv>();
        c->minFOV = 40;
        c->maxFOV = 80;
        root.SetActive(true);
        return c;
    }

    // A player root (not a PlayerQv: the camera does not need one) with the rotator and cft.
    RotatorQv* MakeRotator() {
        engine::GameObject& player = engine::GameObject::Create("Player");
        engine::GameObject& pivot = engine::GameObject::Create("Rotator", &player.GetTransform());
        pivot.SetActive(false);
        engine::GameObject& cft = engine::GameObject::Create("cft", &pivot.GetTransform());
        auto* r = pivot.AddComponent<RotatorQv>();
        r->cft = engine::Ref<engine::Transform>(&cft.GetTransform());
        r->baseRotateStrength = 0.2f;
        r->rotateStrengthRange = 0.1f;
        pivot.SetActive(true);
        return r;
    }

    std::unique_ptr<testing_support::TestWorld> world;
    std::shared_ptr<GameConfigsZ> configs;
    GameplayManagerQv* manager = nullptr;
    engine::CameraBrain* brain = nullptr;
    std::vector<engine::VirtualCamera*> cameras;
};

}  // namespace camera_test
