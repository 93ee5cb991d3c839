#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotTestCourse.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/EndGateQv.h"
#include "game/bots/AreaBuilder.h"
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

TEST_F(AreaBuilding, AGapBeyondThePlayersJumpIsAProblemNotAnArea) {
    for (engine::Transform* piece : room0->GetTransform().Children())
        if (piece->GetGameObject().Name() == "Slab")
            piece->SetPosition(piece->Position() + glm::vec3(0, 0, 3));
    std::vector<std::string> problems;
    OruBot::BuildAreas(jump, problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("Room 00 - Gap\": no way"), std::string::npos) << problems.front();
}

}  // namespace
