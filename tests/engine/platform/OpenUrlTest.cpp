/*
 * Checks which URLs OpenUrl hands to the platform launcher and what it writes to the log, using a
 * fake launcher that records its argument. A second test checks that haptic impulses stay harmless
 * when there is no device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/OpenUrl.h"

namespace engine {
namespace {

TEST(OpenUrlTest, OpensOnlyHttpsAndStoreUrlsAndHidesQueriesInTheLog) {
    std::vector<std::string> launched;
    SetUrlLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://example.com/page?key=SECRET", true},
        {"market://details?id=com.example.game", true},
        {"HTTPS://example.com", true},
        {"http://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"--help", false},
        {"", false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each row, so a refused URL is seen to launch nothing itself.
        launched.clear();
        EXPECT_EQ(OpenUrl(c.url), c.opened);
        if (c.opened) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], c.url);  // handed over whole, as one argument
        } else {
            EXPECT_TRUE(launched.empty());
        }
    }
    // One capture spans the whole loop, so it covers the first row, whose query holds the word.
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_TRUE(log.Contains("refused"));
    // The launcher refers to a local vector and must be removed before that goes out of scope.
    SetUrlLauncher(nullptr);
}

TEST(HapticsTest, ImpulsesWithoutADeviceAreQuietNoOps) {
    Haptics::Shutdown();
    LogCapture log;
    Haptics::SoftImpact();
    Haptics::MediumImpact();
    Haptics::SoftImpact();
    if (!Haptics::Available()) {
        // Three impulses leave a single log line. The Shutdown above resets the state, so an
        // earlier test cannot have used that line up.
        EXPECT_EQ(log.Count("haptics"), 1);
    }
    EXPECT_EQ(log.Problems(), 0);
    Haptics::Shutdown();
}

}  // namespace
}  // namespace engine
