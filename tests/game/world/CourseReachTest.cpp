#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "game/data/GameDataTestSupport.h"
#include "game/world/CourseReachCheck.h"
#include "support/TestWorld.h"

namespace {

// One pad of a test course: 4 × 4, `gap` after the previous pad along +z, its top `rise` above.
struct Step {
    float gap;
    float rise;
};

struct CourseCase {
    const char* name;
    std::vector<Step> steps;            // after pad 0, whose top is y = 0 over z ∈ [-2, 2]
    std::string extra;                  // more objects under "Course"
    std::vector<std::string> problems;  // a fragment of each expected warning, in order
    float jumpSpeed = 8;                // with gravity 20 and run speed 5: apex 1.6, 4.0 m on the flat
};

void PrintTo(const CourseCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Num(float v) {
    return engine::Str(v);
}

std::string Box(const std::string& name, float z, float top, float sizeZ, const std::string& components = "",
                const std::string& layer = "Ground", float height = 0.5f) {
    return engine::Str(R"({"name": ")", name, R"(", "layer": ")", layer, R"(", "position": [0, )",
                       Num(top - height / 2), ", ", Num(z),
                       R"(], "components": [{"type": "BoxCollider", "size": [4, )", Num(height), ", ",
                       Num(sizeZ), "]}", components, "]}");
}

// A point marker for the carriers' stops.
std::string Point(const std::string& id, float y, float z) {
    return engine::Str(R"({"id": ")", id, R"(", "name": ")", id, R"(", "position": [0, )", Num(y), ", ",
                       Num(z), "]}");
}

// A 3 m deck (its top at the carrier's origin) on a carrier that starts at `z`.
std::string Carrier(const std::string& name, float z, const std::string& component) {
    return engine::Str(R"({"name": ")", name, R"(", "position": [0, 0, )", Num(z), R"(], "components": [)",
                       component, R"(], "children": [)", Box("Deck", 0, 0, 3), "]}");
}

// A world scene "Course" (the only world of the world list): the pads of `c` under "Course",
// the first checkpoint's start point over pad 0 and the end gate on the last pad, each moved by
// its offset.
std::string CourseScene(const CourseCase& c, float startOffsetX = 0, float gateOffsetZ = 0) {
    std::string pads = Box("Pad 0", 0, 0, 4);
    float end = 2, top = 0, centre = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        centre = end + c.steps[i].gap + 2, end = centre + 2, top += c.steps[i].rise;
        pads += ", " + Box(engine::Str("Pad ", i + 1), centre, top, 4);
    }
    if (!c.extra.empty()) pads += ", " + c.extra;
    return engine::Str(
        R"({"type": "Scene", "objects": [
          {"name": "Rooms", "components": [{"type": "CheckPointManagerQv", "rooms": ["#cp0/CheckPointQv"]}]},
          {"id": "cp0", "name": "CheckPoint 0", "layer": "Trigger",
           "components": [{"type": "CheckPointQv", "StartPoint": "#sp0"}],
           "children": [{"id": "sp0", "name": "Start", "position": [)",
        Num(startOffsetX), R"(, 0.1, 0]}]},
          {"name": "Gate", "layer": "Trigger", "position": [0, )",
        Num(top), ", ", Num(centre + gateOffsetZ), R"(],
           "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 1]}, {"type": "EndGateQv"}]},
          {"name": "Course", "children": [)",
        pads, "]}]}");
}

// A fresh game runtime over a small asset folder: the shipped project settings, the move tuning
// (gravity 20, run speed 5, the case's jump) and a player whose controller steps 0.35 and is
// 0.35 wide.
class CourseReachTest : public game_test::PrefsTest {
protected:
    void TearDown() override {
        runtime.reset();
        PrefsTest::TearDown();
    }
    void StartOn(const std::string& root) {
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
        runtime->GetResources().SetRoot(root);
    }
    void WriteCourse(const CourseCase& c) {
        std::filesystem::copy(std::string(PARKOUR_SOURCE_DIR) + "/assets/ProjectSettings",
                              dir.File("ProjectSettings"));
        dir.Write("Configs/PlayerMoveConfigs.json",
                  engine::Str(R"({"type": "PlayerMoveConfigsQv", "BaseMoveSpeed": 5, "Gravity": 20,
                                  "GroundCast": {"LayerNames": ["Ground"]}, "LadderCast": {"LayerNames": ["Ladder"]},
                                  "ClimbConfig": {"LayerNames": ["Climbable"]},
                                  "DeadGroundLayerNames": ["Ground"], "NormalJumpForce": )",
                              c.jumpSpeed, "}"));
        dir.Write("Prefabs/Player/Player.json", R"({"type": "Template", "root": {"name": "Player",
            "layer": "Player", "components": [{"type": "CharacterController", "radius": 0.35,
            "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.35}]}})");
        dir.Write("Datas/_List/Worlds.json",
                  R"({"type": "ListWorldDataZ", "ID": "Worlds", "Datas": ["@Datas/Worlds/Course"]})");
        dir.Write("Datas/Worlds/Course.json", R"({"type": "WorldDataZ", "ID": "course", "Name": "Course"})");
        dir.Write("Scenes/Course.json", CourseScene(c));
    }
    // The check as the validator runs it.
    static void RunRegisteredCheck() {
        for (auto& [name, check] : engine::ContentChecks::All()) {
            if (name == "course reach") check();
        }
    }
    testing_support::TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;
};

class CourseReachCaseTest : public CourseReachTest, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(CourseReachCaseTest, FlagsExactlyThePiecesOutOfReach) {
    const CourseCase& c = GetParam();
    WriteCourse(c);
    StartOn(dir.Path());
    engine::LogCapture capture;
    RunRegisteredCheck();

    ASSERT_EQ(capture.Lines().size(), c.problems.size());
    for (size_t i = 0; i < c.problems.size(); ++i) {
        EXPECT_EQ(capture.Lines()[i].level, engine::LogLevel::Warning);
        EXPECT_NE(capture.Lines()[i].text.find("course reach: Course: "), std::string::npos);
        EXPECT_NE(capture.Lines()[i].text.find(c.problems[i]), std::string::npos)
            << "expected: " << c.problems[i];
    }
    if (HasFailure()) {
        for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
    }
}

const std::string kGateCutOff =
    R"(the end gate "Gate" stands on "Course/Pad 1", which the course does not reach)";

// The Ramp template's body: a foot at z = 2 on y = 0, rising 2 over a run of 6.
const std::string kRamp = R"({"name": "Ramp", "position": [0, 0, 2], "children": [{"name": "Body",
    "layer": "Ground", "position": [0, 0.81, 3.063], "rotation": [-18.435, 0, 0], "scale": [3, 0.4, 6.325],
    "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})";

INSTANTIATE_TEST_SUITE_P(
    Courses, CourseReachCaseTest,
    ::testing::Values(
        // Each jump near its limit; the 4.3 m one only with the capsule's radius on top of the 4.0.
        CourseCase{"ChainWithinReach", {{3, 0}, {2.8f, 0.6f}, {2.7f, 1.5f}, {3.4f, -1}, {4.3f, 0}}},
        CourseCase{"GapBeyondReach",
                   {{4.5f, 0}},
                   "",
                   {R"("Course/Pad 1" is 4.5 m from the nearest reachable ground ("Course/Pad 0", rise 0); )"
                    "the reach there is 4.35 m",
                    kGateCutOff}},
        // Landing higher shortens the jump: 3 m is flat ground's easy gap but too far for a rise of 1.5.
        CourseCase{"RisingJumpReachesLess",
                   {{3, 1.5f}},
                   "",
                   {R"("Course/Pad 1" is 3 m from the nearest reachable ground ("Course/Pad 0", rise 1.5); )"
                    "the reach there is 2.85 m",
                    kGateCutOff}},
        CourseCase{
            "StepAboveApex",
            {{0.5f, 1.7f}},
            "",
            {R"("Course/Pad 1" is 0.5 m from the nearest reachable ground ("Course/Pad 0", rise 1.7); )"
             "a jump rises at most 1.6 m",
             kGateCutOff}},
        // A kill floor a metre down in the gap would make two easy hops of it.
        CourseCase{"DeadGroundIsNoSteppingStone",
                   {{5, 0}},
                   Box("Dead slab", 4.5f, -1, 3, R"(, {"type": "TrapGroundQv", "mustDie": true})"),
                   {R"("Course/Pad 1" is 5 m)", kGateCutOff}},
        // One break strands every pad after it: the first six are named, the rest counted.
        CourseCase{"OneBreakNamesTheFirstPiecesAndCountsTheRest",
                   {{5, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}},
                   "",
                   {R"("Course/Pad 1" is 5 m)", R"("Course/Pad 2")", R"("Course/Pad 3")", R"("Course/Pad 4")",
                    R"("Course/Pad 5")", R"("Course/Pad 6")", "and 3 more pieces beyond reach",
                    R"(the end gate "Gate" stands on "Course/Pad 9")"}},
        CourseCase{"DeadlyStreamIsNoSteppingStone",
                   {{5, 0}},
                   Box("Stream", 4.5f, -1, 3, R"(, {"type": "DeadlyStreamQv"})"),
                   {R"("Course/Pad 1" is 5 m)", kGateCutOff}},
        // A jump of 2 m/s rises 0.1: the pads connect only through the controller's step.
        CourseCase{"WalkedUpAStep", {{0, 0.3f}}, "", {}, 2},
        CourseCase{"StepAboveTheStepOffset",
                   {{0, 0.4f}},
                   "",
                   {R"("Course/Pad 1" is 0 m from the nearest reachable ground ("Course/Pad 0", rise 0.4); )"
                    "a jump rises at most 0.1 m",
                    kGateCutOff},
                   2},
        // 2 m up is beyond any jump; the ramp's slope gets there in small rises.
        CourseCase{"RampWalkedUpItsSlope", {{6, 2}}, kRamp},
        // The mechanics: each gets the player somewhere a jump does not, and no farther.
        CourseCase{
            "LiftRidesUpToItsTop",
            {{3.1f, 6}},
            Carrier("Lift", 3.55f, R"({"type": "LiftQv", "startPos": "#low", "destination": "#high"})") +
                ", " + Point("low", 0, 3.55f) + ", " + Point("high", 6, 3.55f)},
        CourseCase{
            "LiftStoppingShortStrandsTheTop",
            {{3.1f, 6}},
            Carrier("Lift", 3.55f, R"({"type": "LiftQv", "startPos": "#low", "destination": "#high"})") +
                ", " + Point("low", 0, 3.55f) + ", " + Point("high", 3, 3.55f),
            {R"("Course/Pad 1" is 0.05 m from the nearest reachable ground ("Course/Lift/Deck", rise 3))",
             kGateCutOff}},
        CourseCase{
            "PathMoverStopsBridgeTheGap",
            {{10, 0}},
            Carrier("Mover", 3.6f, R"({"type": "MoveObjectQv", "points": ["#a", "#b"], "timeMove": 2})") +
                ", " + Point("a", 0, 3.6f) + ", " + Point("b", 0, 10.4f)},
        CourseCase{
            "PathMoverStoppingShortStrandsTheFarSide",
            {{10, 0}},
            Carrier("Mover", 3.6f, R"({"type": "MoveObjectQv", "points": ["#a", "#b"], "timeMove": 2})") +
                ", " + Point("a", 0, 3.6f) + ", " + Point("b", 0, 5),
            {R"("Course/Pad 1" is 5.5 m)", kGateCutOff}},
        // A wall climb grabs a ledge up to a jump's apex plus the grab height (1.6 + 2) above.
        CourseCase{"LedgeWithinClimbReach", {{3, 3.4f}}, Box("Wall", 3.5f, 3.4f, 3, "", "Climbable", 3.4f)},
        CourseCase{"LedgeBeyondClimbReach",
                   {{3, 3.8f}},
                   Box("Wall", 3.5f, 3.8f, 3, "", "Climbable", 3.8f),
                   {R"("Course/Pad 1" is 3 m)", R"("Course/Wall" is 0 m)", kGateCutOff}},
        CourseCase{"LadderToTheTop", {{0.2f, 5}}, Box("Ladder", 2.1f, 5, 0.2f, "", "Ladder", 5)},
        CourseCase{"LadderStoppingShort",
                   {{0.2f, 5}},
                   Box("Ladder", 2.1f, 3, 0.2f, "", "Ladder", 3),
                   {R"("Course/Pad 1" is 0.2 m)", kGateCutOff}},
        // 8 m of water: swum across and left by the exit jump (10 m/s: 2.5 up, from 1.35 under),
        // onto a bank at most 0.35 above the surface.
        CourseCase{"WaterSwumAcrossAndLeft",
                   {{8, 0}},
                   R"({"name": "Pool", "layer": "Water", "position": [0, -1.8, 6], "components": [
                       {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 8]},
                       {"type": "UnderWaterTriggerQv", "exitJumpForce": 10}]})"},
        CourseCase{"BankTooHighToLeaveTheWater",
                   {{8, 0.6f}},
                   R"({"name": "Pool", "layer": "Water", "position": [0, -1.3, 6], "components": [
                       {"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 8]},
                       {"type": "UnderWaterTriggerQv", "exitJumpForce": 10}]})",
                   {R"("Course/Pad 1" is 8 m)", kGateCutOff}},
        // A drawbridge standing up over a 6 m gap counts lowered: something opens it.
        CourseCase{"ToggledBridgeCountsOpen",
                   {{6, 0}},
                   R"({"id": "hinge", "name": "Hinge", "position": [0, 0, 8], "rotation": [90, 0, 0],
                       "components": [{"type": "TransformTogglerQv", "main": "#hinge",
                                       "openConfig": {"Position": [0, 0, 8]},
                                       "closeConfig": {"Position": [0, 0, 8], "Angle": [90, 0, 0]}}],
                       "children": [)" +
                       Box("Slab", -3, 0, 6) + "]}"}),
    [](const ::testing::TestParamInfo<CourseCase>& info) { return std::string(info.param.name); });

TEST_F(CourseReachTest, StartAndGateNeedGroundUnderThem) {
    CourseCase c{"", {{2, 0}}};
    WriteCourse(c);
    dir.Write("Scenes/Adrift.json", CourseScene(c, 9));
    dir.Write("Scenes/Gateless.json", CourseScene(c, 0, 5));
    StartOn(dir.Path());
    engine::LogCapture capture;

    EXPECT_EQ(CheckCourseReach("Course"), 0);
    EXPECT_EQ(CheckCourseReach("Adrift"), 1);
    EXPECT_TRUE(capture.Contains(
        R"(course reach: Adrift: the course start "CheckPoint 0/Start" has no ground under it)"));
    EXPECT_EQ(CheckCourseReach("Gateless"), 1);
    EXPECT_TRUE(capture.Contains(R"(course reach: Gateless: the end gate "Gate" has no ground under it)"));
    EXPECT_EQ(CheckCourseReach("Missing"), 1);
    EXPECT_TRUE(capture.Contains("course reach: Missing: the scene Scenes/Missing cannot be built"));
}

TEST_F(CourseReachTest, ShippedWorldsAreReachableEndToEnd) {
    StartOn(std::string(PARKOUR_SOURCE_DIR) + "/assets");
    engine::LogCapture capture;
    RunRegisteredCheck();
    for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
