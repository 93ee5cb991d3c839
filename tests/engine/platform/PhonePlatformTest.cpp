#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Options.h"

namespace {

// --safe-area stands in for a phone's insets: four whole pixel counts, nothing else.
TEST(PhonePlatformTest, SafeAreaFlagTakesFourPixelInsets) {
    struct Case {
        const char* value;
        bool ok;
        int insets[4];
    } cases[] = {
        {"88,0,88,40", true, {88, 0, 88, 40}}, {"0,0,0,0", true, {0, 0, 0, 0}}, {"1,2,3", false, {}},
        {"1,2,3,4,5", false, {}},              {"-1,0,0,0", false, {}},         {"a,b,c,d", false, {}},
        {"1,,3,4", false, {}},                 {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Options o;
        auto error = o.Parse({"--safe-area", c.value});
        EXPECT_EQ(!error.has_value(), c.ok);
        if (c.ok) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(o.safeArea[k], c.insets[k]);
        }
    }
    engine::Options missing;
    EXPECT_TRUE(missing.Parse({"--safe-area"}).has_value());
}

}  // namespace
