/*
 * Sets up a fresh headless runtime for each navigation test, with the data folder pointed at a
 * temporary directory, and offers helpers that fill its world. SetUp redirects the setting before
 * NewRuntime, and TearDown destroys the runtime before it restores the setting and removes the
 * folder. A test then calls BuildCourse or the single-object helpers, reaches the NavWorld through
 * World and advances frames with RunUntil.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavWorld.h"

namespace engine::navtest {

inline bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A headless world with a private navigation cache folder, and the small course most tests use:
//
//   platform A (area 0, top y 0, x -7..7, z -3..3) --gap 5 m-- platform B (area 1, x 12..22)
//        |  ramp up along -z (z -3..-9, y 0..2)                joined by link "Jump" (6.5 → 12.5)
//   platform C (top y 2, z -15..-9)
//
// Surface "SurfaceA" covers A, the ramp and C; "SurfaceB" covers B, so B can be switched off.
class NavCourse : public ::testing::Test {
protected:
    void SetUp() override {
        oldDataDir_ = Settings::Get("data_dir", "");
        dir_ = std::filesystem::temp_directory_path() /
               ("parkour-navtest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same seed and test name left, so the test starts
        // with an empty folder.
        std::filesystem::remove_all(dir_);
        Settings::Set("data_dir", dir_.string());
        NewRuntime();
    }
    void TearDown() override {
        rt_.reset();
        Settings::Set("data_dir", oldDataDir_);
        // An error code keeps the removal from throwing, so a leftover folder does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void NewRuntime() {
        // Destroys the old runtime before the new one is constructed; assigning alone would have
        // both alive for a moment. link_ and the surface pointers keep their old values until
        // BuildCourse runs again.
        rt_.reset();
        rt_ = std::make_unique<Runtime>();
        RegisterEngineModules(*rt_);
    }

    GameObject& Box(const char* name, glm::vec3 center, glm::vec3 size, int area = 0) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(center);
        auto* src = go.AddComponent<NavMeshSource>();
        src->size = size;
        src->area = area;
        return go;
    }

    NavMeshSurface& Surface(const char* name, glm::vec3 center, glm::vec3 size) {
        GameObject& go = GameObject::Create(name);
        auto* s = go.AddComponent<NavMeshSurface>();
        s->center = center;
        s->size = size;
        return *s;
    }

    void BuildCourse() {
        Box("PlatformA", {0, -0.5f, 0}, {14, 1, 6}, 0);
        Box("PlatformB", {17, -0.5f, 0}, {10, 1, 6}, 1);
        Box("PlatformC", {0, 1.5f, -12}, {6, 1, 6}, 0);
        GameObject& ramp = GameObject::Create("Ramp");
        auto* r = ramp.AddComponent<NavMeshSource>();
        r->vertices = {{-2, 0, -3}, {2, 0, -3}, {2, 2, -9}, {-2, 2, -9}};
        // Rises 2 over a run of 6, about 18 degrees; both triangles are wound counter-clockwise
        // seen from above, so they face up.
        r->indices = {0, 1, 2, 0, 2, 3};
        GameObject& jump = GameObject::Create("Jump");
        link_ = jump.AddComponent<NavMeshLink>();
        // Both ends lie 0.5 inside their platform's edge (x = 7 and x = 12), over the platforms
        // rather than the gap.
        link_->startPoint = {6.5f, 0, 0};
        link_->endPoint = {12.5f, 0, 0};
        // Spans x -8..8, and SurfaceB x 11..23, so the two volumes do not overlap and each
        // platform belongs to one surface.
        surfaceA_ = &Surface("SurfaceA", {0, 0, -5}, {16, 10, 24});
        surfaceB_ = &Surface("SurfaceB", {17, 0, 0}, {12, 10, 8});
    }

    NavMeshAgent& Agent(const char* name, glm::vec3 at, float speed = 4) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        auto* a = go.AddComponent<NavMeshAgent>();
        a->speed = speed;
        a->acceleration = 20;
        return *a;
    }

    NavMeshObstacle& Obstacle(glm::vec3 at, NavObstacleShape shape, glm::vec3 size) {
        GameObject& go = GameObject::Create("Obstacle");
        go.GetTransform().SetPosition(at);
        auto* o = go.AddComponent<NavMeshObstacle>();
        o->shape = shape;
        o->size = size;
        return *o;
    }

    NavWorld& World() { return *rt_->Get<NavWorld>(); }

    // Runs frames until `done` holds (true) or `limit` frames pass (false).
    template <class F>
    bool RunUntil(F done, int limit = 900) {
        // The condition is tested before each frame, so one that already holds costs no frame; 900
        // frames are 15 simulated seconds.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            rt_->Frame(1.0 / 60.0);
        }
        // Catches a condition that came true in the last frame.
        return done();
    }

    std::unique_ptr<Runtime> rt_;
    NavMeshLink* link_ = nullptr;
    NavMeshSurface* surfaceA_ = nullptr;
    NavMeshSurface* surfaceB_ = nullptr;
    std::filesystem::path dir_;
    std::string oldDataDir_;
};

}  // namespace engine::navtest
