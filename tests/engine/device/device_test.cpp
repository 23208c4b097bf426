/*
 * Checks how Device reaches the system around the game, with test functions put in place of the
 * real opener, vibrator, cursor and text input. Device is used without an object, so what one test
 * sets is still there for the next. A test that installs a hook therefore removes it with nullptr
 * before the variables the hook captures are gone.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "engine/device/address_filter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records what would have been opened; nothing launches during tests.
class DeviceUrlTest : public ::testing::Test {
  protected:
    // The opener captures this, and gtest makes a new fixture for each test, so TearDown must
    // remove it or a later call would use a destroyed object.
    void SetUp() override {
        Device::setUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return openerAnswer;
        });
    }
    void TearDown() override { Device::setUrlOpener(nullptr); }

    // Addresses that got as far as the opener, in call order and in the form it received them.
    std::vector<std::string> opened;
    // What the opener reports back; openUrl passes a false on to its caller.
    bool openerAnswer = true;
};

} // namespace

TEST_F(DeviceUrlTest, OpensWebAndSocialAppLinks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://example.com", "http://example.com"},
        {"https://example.com/rate?id=com.studio.crater", "https://example.com/rate?id=com.studio.crater"},
        {"HTTPS://x", "HTTPS://x"},
        {"Http://Example.com", "Http://Example.com"},
        {"fb://page/1234567890", "fb://page/1234567890"},
        {"twitter://user?user_id=42", "twitter://user?user_id=42"},
        {"  https://padded.example/\n", "https://padded.example/"},
    };
    for (const auto& [address, expected] : cases) {
        // opened keeps growing otherwise, and the check below wants exactly one entry per address.
        opened.clear();
        EXPECT_TRUE(Device::openUrl(address)) << address;
        EXPECT_EQ(opened, std::vector<std::string>{expected}) << address;
    }
}

TEST_F(DeviceUrlTest, RefusesEverythingElseWithAWarning) {
    const std::vector<std::string> refused = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "; rm -rf /",
        "",
        "   ",
        "https:",
        "https://",
        "https//example.com",
        "http:/example.com",
        "ftp://example.com",
        "mailto:someone@example.com",
        "shop://crater/planets",
        "app://open/#scheme=other;end",
        "fbx://page/1",
        "https://example.com/a b",
        "https://example.com\n; rm -rf /",
        "1http://example.com",
        "://example.com",
    };
    for (const std::string& address : refused) {
        // A new capture for each address, so a warning about an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(Device::openUrl(address)) << address;
        // The console shows the address printable: its control characters as '?'.
        EXPECT_TRUE(log.containsPrefix("Refused to open the address \"" + printableText(address) + "\""))
            << address;
        // isOpenableAddress must give the same answer as openUrl, without opening or needing an
        // opener.
        EXPECT_FALSE(isOpenableAddress(address)) << address;
    }
    EXPECT_TRUE(opened.empty());
}

// The address itself is accepted, so the opener is called once; its failure is returned and not
// tried again.
TEST_F(DeviceUrlTest, OpenerFailureIsReported) {
    openerAnswer = false;
    EXPECT_FALSE(Device::openUrl("https://example.com"));
    EXPECT_EQ(opened.size(), 1u);
}

// Runs with no vibrator set: three calls, one log line.
TEST(DeviceVibration, WithoutHapticsLogsOnceAndReturns) {
    LogCapture log;
    Device::vibrate();
    Device::vibrate();
    Device::vibrate();
    EXPECT_EQ(log.count("Vibration is not supported on this device"), 1);
}

TEST(DeviceVibration, VibratorReplacesHardware) {
    int buzzes = 0;
    Device::setVibrator([&] { ++buzzes; });
    LogCapture log;
    Device::vibrate();
    Device::vibrate();
    // The vibrator refers to the local buzzes, so it has to go before the test returns.
    Device::setVibrator(nullptr);
    EXPECT_EQ(buzzes, 2);
    EXPECT_TRUE(log.texts().empty());
}

// quit only leaves a request to be polled; it returns to its caller and does not end the program.
TEST(DeviceQuit, RequestIsSeenByTheFrameLoop) {
    Device::quit();
    EXPECT_TRUE(Device::quitRequested());
}

TEST(DevicePackages, ListComesFromTheSetting) {
    Device::setInstalledPackages({"com.facebook.katana", "com.twitter.android"});
    EXPECT_EQ(Device::installedPackages(),
              (std::vector<std::string>{"com.facebook.katana", "com.twitter.android"}));
    // Setting a list replaces the former one, so an empty list clears it.
    Device::setInstalledPackages({});
    EXPECT_TRUE(Device::installedPackages().empty());
}

TEST(DeviceCursor, HookGetsCurrentStateAtOnceAndEveryChange) {
    std::vector<std::pair<bool, bool>> applied;
    // Puts the cursor in a known state before the hook is installed, which makes the hook's first
    // call predictable.
    Device::setCursorLock(false);
    Device::setCursorVisible(true);
    Device::setCursorHook([&](bool locked, bool visible) { applied.emplace_back(locked, visible); });
    Device::setCursorLock(true);
    Device::setCursorVisible(false);
    EXPECT_TRUE(Device::cursorLocked());
    EXPECT_FALSE(Device::cursorVisible());
    Device::setCursorLock(false);
    Device::setCursorVisible(true);
    Device::setCursorHook(nullptr);
    // Pairs are (locked, visible). The first comes from installing the hook, the other four from
    // one setter call each.
    const std::vector<std::pair<bool, bool>> expected = {
        {false, true}, {true, true}, {true, false}, {false, false}, {false, true}};
    EXPECT_EQ(applied, expected);
}

TEST(DeviceTextInput, HookFollowsStartAndStop) {
    std::vector<bool> applied;
    Device::setTextInputHook([&](bool active) { applied.push_back(active); });
    Device::startTextInput();
    EXPECT_TRUE(Device::textInputActive());
    Device::stopTextInput();
    EXPECT_FALSE(Device::textInputActive());
    Device::setTextInputHook(nullptr);
    // Two entries only: unlike the cursor hook, this one is not called when it is installed.
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}
