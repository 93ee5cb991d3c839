/*
 * Checks how the phone-facing parts are configured and routed: the parsing of the --safe-area
 * flag, the desktop data folder taken from environment variables, and the calls for folder,
 * vibration and links that end up in whichever platform is installed. Both the environment and the
 * installed platform are shared by the whole process, so a test that changes them has to put them
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/OpenUrl.h"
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
        // Parse returns an error when it fails and nothing when it succeeds, so the presence of a
        // value is the opposite of ok.
        EXPECT_EQ(!error.has_value(), c.ok);
        if (c.ok) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(o.safeArea[k], c.insets[k]);
        }
    }
    engine::Options missing;
    EXPECT_TRUE(missing.Parse({"--safe-area"}).has_value());
}

// Sets an environment variable for one scope and restores it.
class ScopedEnv {
public:
    // The old value is copied, as the text getenv points to may change with setenv. An optional
    // tells a variable that was unset from one that was empty, and a null value removes the
    // variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Not copied, so the name has to outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PhonePlatformTest, DesktopDataFolderFollowsXdgThenHome) {
    engine::DesktopPlatform desktop;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/x/data");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(desktop.DataFolder(), "/x/data/parkour");
    }
    {
        // An empty XDG_DATA_HOME has to count like one that is not set.
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(desktop.DataFolder(), "/home/p/.local/share/parkour");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_FALSE(desktop.DataFolder().empty());
    }
    EXPECT_STREQ(engine::DevicePlatform::Current().Name(), "desktop");
}

// What differs on a phone reaches the installed platform through the engine's usual calls.
class RecordingPlatform final : public engine::DevicePlatform {
public:
    const char* Name() const override { return "recording"; }
    std::string DataFolder() const override { return "/phone/files"; }
    bool Vibrate(engine::HapticImpact impact) override {
        impacts.push_back(impact);
        return true;
    }
    bool LaunchUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    std::vector<engine::HapticImpact> impacts;
    std::vector<std::string> urls;
};

TEST(PhonePlatformTest, DataFolderVibrationAndUrlsGoThroughThePlatform) {
    auto owned = std::make_unique<RecordingPlatform>();
    // Set takes over ownership, so this pointer is kept for looking at the recorded calls; treat
    // it as gone once Set(nullptr) has run below.
    RecordingPlatform* platform = owned.get();
    engine::DevicePlatform::Set(std::move(owned));
    EXPECT_EQ(engine::Application::DefaultDataDir(), "/phone/files");
    engine::Haptics::MediumImpact();
    EXPECT_EQ(platform->impacts, std::vector<engine::HapticImpact>{engine::HapticImpact::Medium});
    EXPECT_TRUE(engine::OpenUrl("market://details?id=com.parkour.run"));
    EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd"));  // refused before the platform sees it
    EXPECT_EQ(platform->urls, std::vector<std::string>{"market://details?id=com.parkour.run"});
    engine::DevicePlatform::Set(nullptr);
    EXPECT_STREQ(engine::DevicePlatform::Current().Name(), "desktop");
}

}  // namespace
