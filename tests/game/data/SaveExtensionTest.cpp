/*
 * Checks how typed values are written to and read from the preference store: flags, colours,
 * vectors, date-times and whole records. A table of cases writes a raw value, or none, and then
 * reads it through the typed getters, which must fall back to the caller's default when the stored
 * form is unusable. Two further tests cover local date-times under fixed time zones and the
 * announcement of the vibration setting. The store and the time zone are shared by the whole
 * process, so cases clear the first and the fixture resets the second.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "engine/core/DateTime.h"
#include "game/data/PlayerDatas.h"
#include "game/data/SaveExtension.h"

using engine::Color;
using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;
using KeloExtension::PlayerDatas;
using KeloExtension::SaveExtension;

namespace {

class SaveExtensionTest : public game_test::PrefsTest {
protected:
    // The time zone is static state that outlives the fixture, so it is put back here; otherwise
    // the last offset set by a test would carry over into the next one.
    void TearDown() override {
        DateTime::SetTimeZone(nullptr);
        game_test::PrefsTest::TearDown();
    }
};

// A sample record for the generic save and load. Fields pairs each member with the key it has in
// the stored JSON, so the damaged text in the table below must use the same key names to hit a
// member.
struct Profile {
    std::string name;
    int level = 0;
    std::vector<int> marks;
    void Fields(engine::FieldVisitor& v) {
        v("name", name);
        v("level", level);
        v("marks", marks);
    }
};

// What a raw stored value reads as, for every encoding.
TEST_F(SaveExtensionTest, StoredValuesReadAsTheEncodingSays) {
    struct Case {
        const char* what;
        std::function<void()> store;  // raw write, as another writer (or damage) would leave it
        std::function<void()> check;
    };
    // Its channels match none of the colours stored below, so getting it back proves that the
    // default was used. The cases capture it and defaultDate by reference, so both have to outlive
    // the table.
    const Color fallback{0.25f, 0.5f, 0.75f, 1};
    const DateTime defaultDate(2020, 6, 1);
    std::vector<Case> cases = {
        {"absent bool gives its default", [] {},
         [] {
             EXPECT_TRUE(SaveExtension::GetBool("k", true));
             // Both defaults are tried, since a getter that ignored its argument would pass with
             // just one of them.
             EXPECT_FALSE(SaveExtension::GetBool("k", false));
         }},
        {"bool 1 is true", [] { Prefs::SetInt("k", 1); },
         [] { EXPECT_TRUE(SaveExtension::GetBool("k", false)); }},
        {"bool 0 is false", [] { Prefs::SetInt("k", 0); },
         [] { EXPECT_FALSE(SaveExtension::GetBool("k", true)); }},
        {"bool 2 is false", [] { Prefs::SetInt("k", 2); },
         [] { EXPECT_FALSE(SaveExtension::GetBool("k", true)); }},
        {"bool -1 is false", [] { Prefs::SetInt("k", -1); },
         [] { EXPECT_FALSE(SaveExtension::GetBool("k", true)); }},
        {"can_vibrate absent is on", [] {}, [] { EXPECT_TRUE(PlayerDatas::CanVibrate()); }},
        {"can_vibrate 2 is off", [] { Prefs::SetInt("can_vibrate", 2); },
         [] { EXPECT_FALSE(PlayerDatas::CanVibrate()); }},
        {"colour round trip",
         [] {
             SaveExtension::SetColor("k", Color{1, 0, 0.2f, 0.4f});
         },
         [&] {
             // Each channel becomes two hex digits: 1 gives FF, 0 gives 00, 0.2 × 255 = 51 gives
             // 33 and 0.4 × 255 = 102 gives 66.
             EXPECT_EQ(Prefs::GetString("k"), "#FF003366");
             // Compared as hex text because storing rounds each channel to 8 bits, so the floats
             // read back need not equal the ones written.
             EXPECT_EQ(SaveExtension::GetColor("k", fallback).ToHexRGBA(), "FF003366");
         }},
        {"short html colour", [] { Prefs::SetString("k", "#F00"); },
         [&] {
             // In the three-digit form each digit counts twice, so F00 means FF0000, and the
             // missing alpha reads as fully opaque.
             EXPECT_EQ(SaveExtension::GetColor("k", fallback), (Color{1, 0, 0, 1}));
         }},
        {"colour without '#' gives the default", [] { Prefs::SetString("k", "FF0000FF"); },
         [&] { EXPECT_EQ(SaveExtension::GetColor("k", fallback), fallback); }},
        {"colour with bad digits gives the default", [] { Prefs::SetString("k", "#GG0000FF"); },
         [&] { EXPECT_EQ(SaveExtension::GetColor("k", fallback), fallback); }},
        {"colour of the wrong length gives the default", [] { Prefs::SetString("k", "#FF0000F"); },
         [&] { EXPECT_EQ(SaveExtension::GetColor("k", fallback), fallback); }},
        {"colour stored as an int gives the default", [] { Prefs::SetInt("k", 5); },
         [&] { EXPECT_EQ(SaveExtension::GetColor("k", fallback), fallback); }},
        {"vector3 per component", [] { Prefs::SetFloat("k_y", 4); },
         [] {
             // Only k_y is stored. The components have separate keys and separate defaults, so y
             // comes from the store and x and z from the argument, giving (1, 4, 3).
             EXPECT_EQ(SaveExtension::GetVector3("k", {1, 2, 3}), glm::vec3(1, 4, 3));
         }},
        {"date-time stored form",
         [] { SaveExtension::SetDateTime("k", DateTime(2024, 3, 5, 6, 7, 8, 0, DateTimeKind::Utc)); },
         [] {
             int64_t packed = DateTime(2024, 3, 5, 6, 7, 8, 0, DateTimeKind::Utc).ToBinary();
             // The stored text is a JSON object whose single member is the packed 64-bit form,
             // written as a number without spaces.
             EXPECT_EQ(Prefs::GetString("k"), "{\"value\":" + std::to_string(packed) + "}");
         }},
        {"empty date-time string gives the default", [] { Prefs::SetString("k", ""); },
         [&] { EXPECT_EQ(SaveExtension::GetDateTime("k", defaultDate), defaultDate); }},
        {"malformed date-time gives the default", [] { Prefs::SetString("k", "{\"value\":"); },
         [&] { EXPECT_EQ(SaveExtension::GetDateTime("k", defaultDate), defaultDate); }},
        {"date-time without value gives the default", [] { Prefs::SetString("k", "{\"other\":5}"); },
         [&] { EXPECT_EQ(SaveExtension::GetDateTime("k", defaultDate), defaultDate); }},
        {"date-time with a text value gives the default", [] { Prefs::SetString("k", "{\"value\":\"x\"}"); },
         [&] { EXPECT_EQ(SaveExtension::GetDateTime("k", defaultDate), defaultDate); }},
        {"last_time_login absent is 0001-01-01", [] {},
         [] { EXPECT_EQ(PlayerDatas::LastTimeLogin().Ticks(), 0); }},
        {"record round trip",
         [] {
             SaveExtension::SetValue("k", Profile{"Kai", 3, {1, 2}});
         },
         [] {
             Profile p = SaveExtension::GetValue<Profile>("k");
             EXPECT_EQ(p.name, "Kai");
             EXPECT_EQ(p.level, 3);
             EXPECT_EQ(p.marks, (std::vector<int>{1, 2}));
         }},
        {"malformed record gives the default", [] { Prefs::SetString("k", "[1,2"); },
         [] {
             // The array is cut off, so the text does not parse and the caller's record comes
             // back.
             EXPECT_EQ(SaveExtension::GetValue<Profile>("k", Profile{"none", 9, {}}).name, "none");
         }},
        {"record with a wrong-kind member gives the default",
         [] { Prefs::SetString("k", "{\"level\":\"high\"}"); },
         [] {
             // The text parses, but level needs a number. The result is 9, from the caller's
             // record, and not the 0 that a freshly built Profile would have.
             EXPECT_EQ(SaveExtension::GetValue<Profile>("k", Profile{"none", 9, {}}).level, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nearly all cases share the key "k", so a value left by the case before would make an
        // absent one look present. Clearing has to come before the store step.
        Prefs::DeleteAll();
        c.store();
        c.check();
    }
}

// A local date-time is kept as its UTC instant and comes back as the same local time, also when
// the instant falls in another year.
TEST_F(SaveExtensionTest, LocalDateTimeRoundTripsAcrossTheYearEnd) {
    struct Case {
        // Offset from UTC, positive to the east: 7 * 3600 is seven hours ahead.
        int64_t zoneSeconds;
        DateTime local;
    };
    // Stored as UTC, these become 31 Dec 16:30, 31 Dec 17:15, 1 Jan 03:00 and 1 Jan 05:00:01. The
    // second and third fall in a different year from their local time; the other two are controls
    // close to the same midnight.
    const Case cases[] = {
        {7 * 3600, DateTime(2025, 12, 31, 23, 30, 0, 0, DateTimeKind::Local)},
        {7 * 3600, DateTime(2026, 1, 1, 0, 15, 0, 0, DateTimeKind::Local)},     // UTC still 31 Dec
        {-5 * 3600, DateTime(2025, 12, 31, 22, 0, 0, 0, DateTimeKind::Local)},  // UTC already 1 Jan
        {-5 * 3600, DateTime(2026, 1, 1, 0, 0, 1, 0, DateTimeKind::Local)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.ToString() + " at offset " + std::to_string(c.zoneSeconds));
        // The zone must be set before saving, because both the conversion to UTC and the one back
        // to local time depend on it.
        DateTime::SetTimeZone(std::make_shared<engine::FixedTimeZone>(c.zoneSeconds));
        // Written under the key that LastTimeLogin reads, so the real getter does the reading
        // back.
        SaveExtension::SetDateTime("last_time_login", c.local);
        DateTime back = PlayerDatas::LastTimeLogin();
        EXPECT_EQ(back.Ticks(), c.local.Ticks());
        // Equal ticks say nothing about the kind, so a result still marked as UTC would only be
        // caught here.
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
        EXPECT_EQ(back.Year(), c.local.Year());
        EXPECT_EQ(back.Day(), c.local.Day());
    }
}

TEST_F(SaveExtensionTest, VibrateSettingAnnouncesTheValueReadBack) {
    std::vector<bool> seen;
    auto sub = PlayerDatas::OnChangeVibrateSettingCallback.Subscribe([&](bool on) { seen.push_back(on); });
    PlayerDatas::SetCanVibrate(false);
    PlayerDatas::SetCanVibrate(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // On is stored as 1, the one integer in the table above that reads as true; 2 and -1 both read
    // as off.
    EXPECT_EQ(Prefs::GetInt("can_vibrate"), 1);
}

}  // namespace
