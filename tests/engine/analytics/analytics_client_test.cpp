#include "engine/analytics/analytics_client.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

class AnalyticsClientTest : public ::testing::Test {
  protected:
    void TearDown() override {
        AnalyticsClient::waitForIdle();
        AnalyticsClient::setForcedStatus(std::nullopt);
        AnalyticsClient::setAnalyticsCollectionEnabled(false);
    }

    // Runs one check and returns what it reported and on which thread.
    std::pair<DependencyStatus, std::thread::id> checkOnce() {
        std::optional<DependencyStatus> status;
        std::thread::id thread;
        AnalyticsClient::checkAndFixDependenciesAsync([&](DependencyStatus s) {
            status = s;
            thread = std::this_thread::get_id();
        });
        AnalyticsClient::waitForIdle();
        EXPECT_TRUE(status.has_value());
        return {status.value_or(DependencyStatus::UnavailableOther), thread};
    }
};

TEST_F(AnalyticsClientTest, CheckCompletesAvailableOnAWorkerThread) {
    const auto [status, thread] = checkOnce();

    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(thread, std::thread::id{});
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(AnalyticsClientTest, ForcedStatusIsReportedUntilCleared) {
    const DependencyStatus forced[] = {DependencyStatus::UnavailableMissing,
                                       DependencyStatus::UnavailableUpdaterequired,
                                       DependencyStatus::Available};
    for (DependencyStatus status : forced) {
        AnalyticsClient::setForcedStatus(status);
        EXPECT_EQ(checkOnce().first, status) << toString(status);
    }
    AnalyticsClient::setForcedStatus(std::nullopt);
    EXPECT_EQ(checkOnce().first, DependencyStatus::Available);
}

TEST_F(AnalyticsClientTest, ForcedStatusIsTakenWhenTheCheckStarts) {
    AnalyticsClient::setForcedStatus(DependencyStatus::UnavailableDisabled);
    std::atomic<DependencyStatus> reported{DependencyStatus::Available};
    AnalyticsClient::checkAndFixDependenciesAsync([&](DependencyStatus s) { reported = s; });
    AnalyticsClient::setForcedStatus(std::nullopt);
    AnalyticsClient::waitForIdle();

    EXPECT_EQ(reported.load(), DependencyStatus::UnavailableDisabled);
}

TEST_F(AnalyticsClientTest, ManyChecksAllComplete) {
    std::atomic<int> completed{0};
    for (int i = 0; i < 20; ++i)
        AnalyticsClient::checkAndFixDependenciesAsync([&](DependencyStatus) { ++completed; });
    AnalyticsClient::waitForIdle();

    EXPECT_EQ(completed.load(), 20);
}

TEST_F(AnalyticsClientTest, EnablingFromTheCompletionIsVisibleElsewhere) {
    ASSERT_FALSE(AnalyticsClient::analyticsCollectionEnabled());
    AnalyticsClient::checkAndFixDependenciesAsync([](DependencyStatus status) {
        if (status == DependencyStatus::Available) AnalyticsClient::setAnalyticsCollectionEnabled(true);
    });
    AnalyticsClient::waitForIdle();
    EXPECT_TRUE(AnalyticsClient::analyticsCollectionEnabled());

    bool seenByOtherThread = true;
    std::thread([&] {
        AnalyticsClient::setAnalyticsCollectionEnabled(false);
        seenByOtherThread = AnalyticsClient::analyticsCollectionEnabled();
    }).join();
    EXPECT_FALSE(seenByOtherThread);
    EXPECT_FALSE(AnalyticsClient::analyticsCollectionEnabled());
}

TEST_F(AnalyticsClientTest, ThrowingCompletionIsALogLine) {
    LogCapture log;
    AnalyticsClient::checkAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("boom"); });
    AnalyticsClient::waitForIdle();

    EXPECT_TRUE(log.contains("Analytics dependency callback failed: boom"));
}

// The status text is what the console shows when analytics stays off.
TEST(DependencyStatusText, EveryStatusHasItsOwnName) {
    std::set<std::string> names;
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i)
        names.insert(toString(static_cast<DependencyStatus>(i)));
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(toString(DependencyStatus::Available), "Available");
    EXPECT_EQ(toString(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
}

} // namespace
} // namespace engine
