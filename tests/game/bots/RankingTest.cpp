// The ranking of the player against the bots, and how the rank panel shows it: the order, the
// rows chosen when there are more racers than rows, a row's medal, number and backing, the join
// and leave notices, and the names the bots race under.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bots/ConnectText.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourBotManager.h"
#include "game/bots/ProfileData.h"
#include "game/bots/RankItem.h"
#include "game/bots/RankUI.h"
#include "game/ui/UiTestSupport.h"
#include "game/util/PoolObjects.h"
#include "game/util/TextCase.h"

namespace {

using OruBot::ParkourBotManager;
using OruBot::ProfileData;

// The facts that decide a place, kept flat so that a case reads as a line of a table; Make turns
// each into a profile.
struct Racer {
    const char* name;
    int stage;
    float reachedAt;  // [s]
    bool player;
};

ProfileData Make(const Racer& r) {
    ProfileData p(r.name, 0, r.player);
    p.SetStage(r.stage);
    p.LastTimeUpdate = r.reachedAt;
    return p;
}

// Sorts the racers as the manager does and returns their names, so that a case can state its order
// as plain strings.
std::vector<std::string> Ranked(const std::vector<Racer>& racers) {
    std::vector<ProfileData> profiles;
    for (const Racer& r : racers) profiles.push_back(Make(r));
    std::vector<const ProfileData*> list;
    // Pointers are taken only once profiles has stopped growing: a push_back that reallocates
    // would leave the earlier ones dangling.
    for (const ProfileData& p : profiles) list.push_back(&p);
    ParkourBotManager::SortProfiles(list);
    std::vector<std::string> names;
    for (const ProfileData* p : list) names.push_back(p->Name);
    return names;
}

// In the first case "ahead" leads on stage 5 although it got there at 30 s, and on stage 4 "you"
// at 10 s comes before "late" at 12 s. In the tie both racers have stage 3 at 7 s, so neither rule
// separates them and the sort has to leave them in list order.
TEST(Ranking, ByStageThenByWhenTheStageWasReached) {
    struct Case {
        const char* what;
        std::vector<Racer> racers;  // in the manager's order: the player first, then the bots
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a higher stage first, then the earlier at the same stage",
         {{"you", 4, 10, true}, {"late", 4, 12, false}, {"ahead", 5, 30, false}},
         {"ahead", "you", "late"}},
        {"same stage ordered by time",
         {{"you", 1, 50, true}, {"c", 2, 5, false}, {"a", 2, 3, false}, {"b", 2, 4, false}},
         {"a", "b", "c", "you"}},
        {"the player tied with a bot keeps the list order",
         {{"you", 3, 7, true}, {"twin", 3, 7, false}, {"last", 0, 1, false}},
         {"you", "twin", "last"}},
        {"the player alone", {{"you", 0, 0, true}}, {"you"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ranked(c.racers), c.expected);
    }
}

class RankPanel : public ui_test::UiTest {
protected:
    // Points the resources at the source tree's assets, so that prefabs and data load by their
    // shipped paths.
    void SetUp() override {
        UiTest::SetUp();
        runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
    }
    // Builds a row from the shipped prefab, so that its images and texts are the ones wired there.
    OruBot::RankItem& Row() {
        auto* go = engine::Resources::Instantiate("Prefabs/Rivals/RankItem");
        return *go->GetComponent<OruBot::RankItem>();
    }
};

TEST_F(RankPanel, TheManagerRanksNobodyBeforeItHasThePlayer) {
    auto* m = engine::GameObject::Create("Crowd").AddComponent<ParkourBotManager>();
    // Starts with a null entry, so that an empty result shows GetProfiles clearing the caller's
    // list even when it has nobody to rank.
    std::vector<const ProfileData*> ranking{nullptr};
    m->GetProfiles(ranking);
    EXPECT_TRUE(ranking.empty());
    auto player = std::make_shared<ProfileData>("", 2, true);
    m->Initialize(player);
    m->GetProfiles(ranking);
    ASSERT_EQ(ranking.size(), 1u);
    // Compares addresses: the ranking points at the very profile given to Initialize, not at a
    // copy.
    EXPECT_EQ(ranking[0], player.get());
}

TEST_F(RankPanel, ThePlayerPlacedBelowTheRowsTakesTheLastOne) {
    std::vector<ProfileData> racers;
    // Stages run from 8 down to 1, so the list is already ranked and an index equals a place
    // counted from 0.
    for (int i = 0; i < 8; ++i) racers.emplace_back("bot", 8 - i, false);
    racers[6].IsPlayer = true;
    std::vector<const ProfileData*> ranking;
    // The list points into racers, so flipping IsPlayer below changes what ChooseRows sees without
    // rebuilding it. The vector must not grow from here on.
    for (const auto& r : racers) ranking.push_back(&r);
    std::vector<OruBot::RankRow> rows;
    OruBot::RankUI::ChooseRows(ranking, 5, rows);
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].place, i);
    EXPECT_EQ(rows[4].profile, &racers[6]);
    // The pinned row keeps the racer's real place: the player is in row 4 but still at place 6,
    // and the racers at places 4 and 5 get no row.
    EXPECT_EQ(rows[4].place, 6);
    racers[6].IsPlayer = false;
    racers[2].IsPlayer = true;
    OruBot::RankUI::ChooseRows(ranking, 5, rows);
    EXPECT_EQ(rows[4].profile, &racers[4]) << "a player among the first rows pins nothing";
    ranking.resize(2);
    // Two racers for five rows give two rows; the five entries left from the previous call must
    // not survive. The player, at index 2, is no longer in the list, so there is nobody to pin.
    OruBot::RankUI::ChooseRows(ranking, 5, rows);
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(RankPanel, TheFirstPlacesShowMedalsAndThePlayersRowItsBacking) {
    OruBot::RankItem& row = Row();
    // Two medals cover places 0 and 1, whatever number the prefab ships with. The bot at place 1
    // gets a medal; the player at place 2 lies past them and shows its number.
    row.topSprites.resize(2);
    ProfileData you("", 1, true), bot("Łukasz", 4, false);
    row.SetData({&bot, 1}, 0);
    EXPECT_TRUE(row.topImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(row.orderText->GetGameObject().ActiveSelf());
    EXPECT_EQ(row.nameText->text, "Łukasz");
    // Stages count from 0 but are shown from 1, so stage 4 reads 5.
    EXPECT_EQ(row.stageText->text, "5");
    EXPECT_EQ(row.bgImage->color, row.botBgColor);
    row.UpperCase = true;
    // Fills the same row again, so the medal, number and backing left by the bot all have to be
    // switched over, not just set once.
    row.SetData({&you, 2}, 1);
    EXPECT_FALSE(row.topImage->GetGameObject().ActiveSelf()) << "two medals: place 3 shows its number";
    EXPECT_TRUE(row.orderText->GetGameObject().ActiveSelf());
    EXPECT_EQ(row.orderText->text, "3");
    EXPECT_EQ(row.nameText->text, "YOU") << "the nameless player shows as the player";
    EXPECT_EQ(row.bgImage->color, row.playerBgColor);
}

TEST_F(RankPanel, ANoticeReadsNameAndStateFadesInAndOutAndGoesBackToItsPool) {
    EXPECT_EQ(OruBot::ConnectText::Line("Kira", true, false), "Kira Connected");
    // The first flag picks the state word and the second puts the whole line in capitals, letters
    // outside ASCII included.
    EXPECT_EQ(OruBot::ConnectText::Line("Şule", false, true), "ŞULE DISCONNECTED");
    auto tpl = engine::Resources::Load<engine::Template>("Prefabs/Rivals/ConnectText");
    auto* notice = KeloExtension::PoolObjects::Ins()->Spawn<OruBot::ConnectText>(tpl);
    ASSERT_NE(notice, nullptr);
    notice->Show("Kira", false);
    EXPECT_EQ(notice->text->color.r, notice->disconnectColor.r);
    // The notice starts fully transparent and the fade drives its alpha, so the state's colour is
    // checked on the red channel instead.
    EXPECT_FLOAT_EQ(notice->text->color.a, 0);
    Seconds(notice->timeFade + 0.05);
    EXPECT_FLOAT_EQ(notice->text->color.a, 1);
    // What remains is the hold and the fade out. The small margins here and above carry the clock
    // past the end of each phase, so that frame rounding cannot leave it just short.
    Seconds(notice->timeShow + notice->timeFade + 0.1);
    EXPECT_TRUE(notice->IsInPool());
}

TEST(TextCase, UpperCasesTheScriptsTheFontDraws) {
    // The pairs hold the awkward cases: ß grows into two letters, both the dotless ı and the plain
    // i become I, the final ς becomes Σ, Greek accents stay, and Hangul, which has no case, is
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"noob_master99", "NOOB_MASTER99"}, {"Chloé", "CHLOÉ"},   {"straße", "STRASSE"},
        {"łukasz żółć", "ŁUKASZ ŻÓŁĆ"},     {"ırmak iğne", "IRMAK IĞNE"},
        {"ștefan", "ȘTEFAN"},               {"ľudmila", "ĽUDMILA"}, {"Σοφία ζωής", "ΣΟΦΊΑ ΖΩΉΣ"},
        {"ёжик ґава", "ЁЖИК ҐАВА"},         {"한글", "한글"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(KeloExtension::ToUpperText(in), out) << in;
    // The byte C3 opens a two-byte UTF-8 sequence that b cannot complete. The literals are split
    // after it because a hex escape swallows every hex digit that follows, and b is one.
    EXPECT_EQ(KeloExtension::ToUpperText(std::string("a\xC3") + "b"), std::string("A\xC3") + "B")
        << "a broken sequence passes through";
}

TEST_F(RankPanel, TheShippedNamesAreManyUniqueDrawableAndDealtWithoutRepeats) {
    auto names = engine::Resources::Load<OruBot::NameDatas>("Datas/Bots/Names");
    ASSERT_NE(names, nullptr);
    EXPECT_GE(names->Names.size(), 200u);
    std::set<std::string> unique(names->Names.begin(), names->Names.end());
    EXPECT_EQ(unique.size(), names->Names.size());
    // The glyph check runs only where a default font is available; the other checks do not depend
    // on it.
    if (auto font = engine::Font::Default()) {
        // Every letter has its own glyph: none falls back to the '?' of characters the font lacks.
        const engine::TextLayout question = font->Layout("?", 32, {0, 0, 100, 50}, engine::TextAlign::MiddleLeft, false);
        for (const std::string& name : names->Names) {
            const engine::TextLayout layout =
                font->Layout(name, 32, {0, 0, 1000, 50}, engine::TextAlign::MiddleLeft, false);
            // Characters drawn from the same glyph share its corner in the font texture, which
            // gives the fallback away. A name with a real '?' in it would fail as well.
            for (const auto& q : layout.quads) EXPECT_NE(q.uvMin, question.quads[0].uvMin) << name;
        }
    }
    std::set<std::string> dealt;
    // Deals exactly as many names as there are, so a single repeat leaves the set one short.
    for (size_t i = 0; i < names->Names.size(); ++i) dealt.insert(names->DealName());
    EXPECT_EQ(dealt.size(), names->Names.size());
}

}  // namespace
