#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BotTestCourse.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/bots/AreaBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/world/CourseGeometry.h"

namespace {

using OruBot::BuiltArea;

// Two rooms laid out along +z, made as the two scene conventions make them:
//   room 0 holds its checkpoint: a start pad, a 2.5 m gap, a slab with a hurdle across it;
//   room 1 stands beside its checkpoint (both under "Course"): a pad 0.5 m up, then the end gate's
//   own platform after a 2 m gap.
class AreaBuilding : public bot_test::BotCourse {
protected:
    void SetUp() override {
        BotCourse::SetUp();
        std::string problem;
        auto loaded = LoadCourseJump(problem);
        ASSERT_TRUE(loaded) << problem;
        jump = *loaded;
        engine::GameObject& course = engine::GameObject::Create("Course");
        room0 = &engine::GameObject::Create("Room 00 - Gap", &course.GetTransform());
        Piece(*room0, "Start", {0, 0, 3}, {6, 1, 6});
        Piece(*room0, "Slab", {0, 0, 13.5f}, {4, 1, 10});
        Piece(*room0, "Hurdle", {0, 0.7f, 14}, {4, 0.7f, 0.6f});
        engine::GameObject& room1 = engine::GameObject::Create("Room 01 - Up", &course.GetTransform());
        Piece(room1, "Pad", {0, 0.5f, 22}, {6, 1, 4});
        engine::GameObject& end = engine::GameObject::Create("EndArea", &course.GetTransform());
        Piece(end, "Platform", {0, 0.5f, 30}, {8, 1, 8});
        engine::GameObject& gate = engine::GameObject::Create("Gate", &end.GetTransform());
        gate.GetTransform().SetPosition({0, 0.6f, 31});
        gate.AddComponent<EndGateQv>();
        CheckPointQv* cp0 = Checkpoint(*room0, {0, 0.1f, 1.5f});
        CheckPointQv* cp1 = Checkpoint(course, {0, 0.6f, 21});
        // room 1's checkpoint comes right after its room
        cp1->GetTransform().SetSiblingIndex(2);
        auto* chain = engine::GameObject::Create("Rooms").AddComponent<CheckPointManagerQv>();
        chain->rooms = {engine::Ref<CheckPointQv>(cp0), engine::Ref<CheckPointQv>(cp1)};
    }

    void Piece(engine::GameObject& room, const char* name, glm::vec3 top, glm::vec3 size) {
        engine::GameObject& go = Platform(name, top, size);
        go.GetTransform().SetParent(&room.GetTransform());
    }
    CheckPointQv* Checkpoint(engine::GameObject& parent, glm::vec3 at) {
        engine::GameObject& go = engine::GameObject::Create("CheckPoint", &parent.GetTransform());
        go.GetTransform().SetPosition(at);
        return go.AddComponent<CheckPointQv>();
    }

    CourseJump jump;
    engine::GameObject* room0 = nullptr;
};

TEST_F(AreaBuilding, RoomsBecomeAreasWithALinkForEveryJumpAndTheFinishApart) {
    std::vector<std::string> problems;
    const std::vector<BuiltArea> areas = OruBot::BuildAreas(jump, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0].name, "Area 00 - Gap");
    EXPECT_EQ(areas[1].name, "Area 01 - Up");
    EXPECT_EQ(areas[2].name, "Area Finish");
    // Room 0: start pad -> the slab before the hurdle -> the slab after it -> room 1's pad.
    const BuiltArea& a = areas[0];
    ASSERT_EQ(a.links.size(), 3u);
    EXPECT_LT(a.links[0].start.z, 6);
    EXPECT_GT(a.links[0].end.z, 8.5f);
    EXPECT_LT(a.links[1].start.z, 13.7f);  // over the hurdle
    EXPECT_GT(a.links[1].end.z, 14.3f);
    EXPECT_NEAR(a.links[2].end.y, 0.5f, 1e-4f);  // up into the next room
    ASSERT_EQ(a.groups.size(), 3u);
    EXPECT_EQ(a.groups[0].next, std::vector<int>{1});
    EXPECT_EQ(a.groups[1].next, std::vector<int>{2});
    EXPECT_TRUE(a.groups[2].next.empty());  // the exit
    for (const auto& g : a.groups) {
        EXPECT_FALSE(g.points.empty());
        for (const glm::vec3& p : g.points) EXPECT_GT(std::abs(p.z - 14), 0.5f) << "no point on the hurdle";
    }
    EXPECT_FALSE(a.suicides.empty());
    // Every link spans a jump the player makes.
    for (const auto& area : areas) {
        for (const auto& l : area.links) {
            const float gap = glm::distance(glm::vec2(l.start.x, l.start.z), glm::vec2(l.end.x, l.end.z)) -
                              2 * OruBot::kLinkInset;
            auto reach = jump.Reach(l.end.y - l.start.y);
            ASSERT_TRUE(reach);
            EXPECT_LE(gap, *reach);
        }
    }
    // Room 1 leads onto the end gate's platform, which is its own area.
    ASSERT_EQ(areas[1].links.size(), 1u);
    EXPECT_GT(areas[1].links[0].end.z, 26);
    EXPECT_EQ(areas[2].groups.size(), 1u);
}

engine::GameObject* Child(engine::GameObject& room, const char* name) {
    for (engine::Transform* piece : room.GetTransform().Children())
        if (piece->GetGameObject().Name() == name) return &piece->GetGameObject();
    return nullptr;
}

// What no bot gets past: the room keeps its entry (where the last link lands) and is skipped.
TEST_F(AreaBuilding, ARoomWithNoWayThroughForABotIsSkipped) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& room)> change;
    };
    const std::vector<Case> cases = {
        {"a gap beyond the jump",
         [](engine::GameObject& room) {
             engine::Transform& slab = Child(room, "Slab")->GetTransform();
             slab.SetPosition(slab.Position() + glm::vec3(0, 0, 3));
         }},
        {"a door taller than the jump across the way",
         [](engine::GameObject& room) {
             engine::GameObject& hurdle = *Child(room, "Hurdle");
             hurdle.GetComponent<engine::BoxCollider>()->SetSize({4, 3.5f, 0.6f});
             hurdle.GetTransform().SetPosition({0, 1.75f, 14});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.change(*room0);
        std::vector<std::string> problems;
        const std::vector<BuiltArea> areas = OruBot::BuildAreas(jump, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ASSERT_EQ(areas.size(), 3u);
        EXPECT_TRUE(areas[0].skip);
        EXPECT_TRUE(areas[0].links.empty());
        ASSERT_EQ(areas[0].groups.size(), 1u);
        EXPECT_FALSE(areas[0].groups[0].points.empty());
        EXPECT_LT(areas[0].boundsMax.z, 6.2f) << "the entry's ground only";
        EXPECT_FALSE(areas[1].skip);
    }
}

// The slab, moved up against the start pad: a ledge wall, or a tower with a ladder on its face.
TEST_F(AreaBuilding, WhatThePlayerClimbsBotsClimb) {
    for (const bool ladder : {false, true}) {
        SCOPED_TRACE(ladder ? "ladder" : "ledge wall");
        TearDown();
        SetUp();
        Child(*room0, "Hurdle")->SetActive(false);
        engine::GameObject& slab = *Child(*room0, "Slab");
        const float top = ladder ? 3.0f : 2.4f;
        slab.GetComponent<engine::BoxCollider>()->SetSize({4, top + 1, 12.5f});
        slab.GetTransform().SetPosition({0, top - (top + 1) / 2, 12.25f});
        if (ladder) {
            engine::GameObject& rungs = engine::GameObject::Create("Rungs", &room0->GetTransform());
            rungs.SetLayer(engine::LayerMask::NameToLayer("Ladder"));
            rungs.GetTransform().SetPosition({0, top / 2, 5.93f});
            rungs.AddComponent<engine::BoxCollider>()->SetSize({1, top, 0.14f});
        } else {
            slab.SetLayer(engine::LayerMask::NameToLayer("Climbable"));
        }
        std::vector<std::string> problems;
        const std::vector<BuiltArea> areas = OruBot::BuildAreas(jump, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ASSERT_EQ(areas.size(), 3u);
        const BuiltArea& a = areas[0];
        EXPECT_FALSE(a.skip);
        ASSERT_EQ(a.links.size(), 2u);  // up, then down into the next room
        EXPECT_EQ(a.links[0].climb, ladder ? OruBot::BuiltClimb::Ladder : OruBot::BuiltClimb::Ledge);
        // The climb point: on the top's edge above the face, facing the wall (+z).
        EXPECT_NEAR(a.links[0].climbPoint.z, 6, 0.05f);
        EXPECT_NEAR(a.links[0].climbPoint.y, top, 1e-4f);
        EXPECT_NEAR(a.links[0].climbYaw, 0, 1e-3f);
        EXPECT_NEAR(a.links[0].start.y, 0, 1e-4f);
        EXPECT_NEAR(a.links[0].end.y, top, 1e-4f);
        EXPECT_NEAR(a.links[0].start.z, ladder ? 5.56f : 5.7f, 0.05f) << "against the face";
        EXPECT_GT(a.links[0].end.z, 6.2f);
        EXPECT_EQ(a.links[1].climb, OruBot::BuiltClimb::None) << "the way down is a jump";
        EXPECT_EQ(a.bakeLayers != 0, !ladder) << "a ledge wall's top is baked with the ground";
    }
}

}  // namespace
