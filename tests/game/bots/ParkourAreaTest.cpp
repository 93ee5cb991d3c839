/*
 * Checks the arithmetic that places bots on a course, and the switching of an area's navigation
 * pieces. The first three tests work on bare objects without a runtime: the test for points ahead
 * of a bot, the mapping from stage numbers to areas, and the choice of a bot's stretch from the
 * player's stage. The last one needs the full race fixture, because surfaces and links are
 * switched as real bots connect and disconnect.
 */
#include <gtest/gtest.h>

#include "BotRace.h"

namespace OruBot {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in AreaIndex's own
// namespace; otherwise a failed comparison would print raw bytes.
void PrintTo(const AreaIndex& i, std::ostream* os) {
    *os << "(" << i.Start << ", " << i.End << ")";
}
}  // namespace OruBot

namespace {

using OruBot::AreaIndex;
using OruBot::AreaPointGroup;
using OruBot::BotStartConfig;

// With the bot at the origin, facing +z, and a distance of 0.55, the plane is z = 0.55 and a point
// on it does not count. Height and sideways offset play no part: {4, 0, 0.7} is in front, {2, 0,
// 0.3} is not.
TEST(AreaPointGroup, IsFrontOfLooksBeyondThePlaneAtTheMinimumDistanceAhead) {
    const glm::vec3 bot{0, 0, 0}, ahead{0, 0, 1};
    struct Row {
        const char* name;
        glm::vec3 point;
        bool front;
    } rows[] = {
        {"exactly on the plane's centre", {0, 0, 0.55f}, false},
        {"behind", {0, 0, -3}, false},
        {"beside, within the distance ahead", {2, 0, 0.3f}, false},
        {"far ahead", {0, 0, 5}, true},
        {"ahead and to the side", {4, 0, 0.7f}, true},
        {"ahead, above the bot", {0, 3, 0.6f}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(AreaPointGroup::IsFrontOf(r.point, bot, ahead, 0.55f), r.front);
    }
}

TEST(ParkourAreaManager, StagesMapOntoTheListClamped) {
    OruBot::ParkourAreaManager m;
    EXPECT_EQ(m.GetArea(0), nullptr);  // no areas: nothing, never an index past the end
    EXPECT_EQ(m.GetNewIndex(4), 0);
    // Sized once and not resized afterwards, because the manager refers to the elements by
    // address.
    std::vector<OruBot::ParkourArea> areas(5);
    for (auto& a : areas) m.areas.emplace_back(&a);
    m.FirstAreaIndex = 3;
    // Five areas starting at stage 3 cover stages 3 to 7. Stage 5 is therefore element 5 - 3 = 2,
    // while 1 and 9 fall back to the first and the last element.
    EXPECT_EQ(m.LastAreaIndex(), 7);
    EXPECT_EQ(m.GetArea(1), &areas[0]);
    EXPECT_EQ(m.GetArea(5), &areas[2]);
    EXPECT_EQ(m.GetArea(9), &areas[4]);
    EXPECT_EQ(m.ClampIndex({1, 12}), (AreaIndex{3, 7}));
    EXPECT_EQ(m.ClampIndex({4, 6}), (AreaIndex{4, 6}));
    EXPECT_EQ(m.TestFullIndex(), (AreaIndex{3, 7}));
}

TEST(ParkourAreaManager, CalculateIndexPlacesTheStretchAroundThePlayerAndKeepsItOnTheCourse) {
    OruBot::ParkourAreaManager m;
    std::vector<OruBot::ParkourArea> areas(10);
    for (auto& a : areas) m.areas.emplace_back(&a);
    struct Row {
        // The config is StageOffset, TotalStage, MinStage, and ten areas make stages 0 to 9.
        // Player 5 with {-1, 3, 0} starts at 5 - 1 = 4 and ends at 4 + 3 = 7. Player 8 with the
        // same config would reach 10, so the stretch is laid from the end: 9 - 3 - 1 = 5, up to 9.
        // With {3, 1, 0} that sum is 9 - 1 + 3 = 11, and the start is held at 8 to leave one stage
        // to run.
        int player;
        BotStartConfig config;
        AreaIndex expected;
    } rows[] = {
        // The design's examples.
        {5, {-1, 3, 0}, {4, 7}},
        {0, {-1, 3, 0}, {0, 3}},
        {8, {-1, 3, 0}, {5, 9}},
        {3, {1, 2, 0}, {4, 6}},
        {0, {-2, 3, 2}, {2, 5}},
        // Offsets at least the stage count near the end would start past the end: kept inside.
        {8, {3, 1, 0}, {8, 9}},
        {9, {4, 2, 0}, {8, 9}},
        {9, {5, 5, 0}, {8, 9}},
        // No length, negative length, a minimum stage past the course.
        {4, {0, 0, 0}, {4, 5}},
        {4, {0, -3, 0}, {4, 5}},
        {0, {-1, 2, 20}, {6, 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "player " << r.player << " offset " << r.config.StageOffset
                                        << " total " << r.config.TotalStage << " min " << r.config.MinStage);
        const AreaIndex got = m.CalculateIndex(r.player, r.config);
        EXPECT_EQ(got, r.expected);
        EXPECT_LT(got.Start, got.End);  // a bot never joins and leaves in the same frame
        EXPECT_GE(got.Start, 0);
        EXPECT_LE(got.End, 9);
    }
}

class AreaPieces : public bot_test::BotRace {};

TEST_F(AreaPieces, PiecesFollowTheConnectedBotsUnlessAlwaysActive) {
    EXPECT_FALSE(surfaceA->Enabled());  // off from the start
    EXPECT_FALSE(linkAB->Enabled());
    OruBot::ParkourBot& bot = SpawnBot();
    areaA->Connect(bot);
    // The second Connect must not add the bot again, so that the single Disconnect below is enough
    // to empty the area and switch it off.
    areaA->Connect(bot);
    EXPECT_EQ(areaA->connectedBots.size(), 1u);
    EXPECT_TRUE(surfaceA->Enabled());
    EXPECT_TRUE(linkAB->Enabled());
    areaA->Disconnect(bot);
    EXPECT_TRUE(areaA->connectedBots.empty());
    EXPECT_FALSE(surfaceA->Enabled());

    areaB->alwayActive = true;
    areaB->Connect(bot);
    areaB->Disconnect(bot);
    EXPECT_TRUE(surfaceB->Enabled());
    EXPECT_TRUE(linkBC->Enabled());

    // A bot that is gone does not hold an area open.
    areaC->Connect(bot);
    // Destroyed without a Disconnect, so the area itself has to stop counting it. The bot
    // reference must not be used after this line.
    engine::GameObject::DestroyImmediate(&bot.GetGameObject());
    EXPECT_EQ(areaC->ConnectedCount(), 0);
}

}  // namespace
