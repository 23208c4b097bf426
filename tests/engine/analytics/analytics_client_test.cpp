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
        AnalyticsClient::enableCollection(false);
    }

    // Runs one check and returns what it reported and on which thread.
    std::pair<ServiceStatus, std::thread::id> checkOnce() {
        std::optional<ServiceStatus> status;
        std::thread::id thread;
        AnalyticsClient::checkDependencies([&](ServiceStatus s) {
            status = s;
            thread = std::this_thread::get_id();
        });
        AnalyticsClient::waitForIdle();
        EXPECT_TRUE(status.has_value());
        return {status.value_or(ServiceStatus::UnavailableOther), thread};
    }
};

TEST_F(AnalyticsClientTest, CheckCompletesAvailableOnAWorkerThread) {
    const auto [status, thread] = checkOnce();

    EXPECT_EQ(status, ServiceStatus::Available);
    EXPECT_NE(thread, std::thread::id{});
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(AnalyticsClientTest, ForcedStatusIsReportedUntilCleared) {
    const ServiceStatus forced[] = {ServiceStatus::UnavailableMissing,
                                    ServiceStatus::UnavailableUpdaterequired, ServiceStatus::Available};
    for (ServiceStatus status : forced) {
        AnalyticsClient::setForcedStatus(status);
        EXPECT_EQ(checkOnce().first, status) << toString(status);
    }
    AnalyticsClient::setForcedStatus(std::nullopt);
    EXPECT_EQ(checkOnce().first, ServiceStatus::Available);
}

TEST_F(AnalyticsClientTest, ForcedStatusIsTakenWhenTheCheckStarts) {
    AnalyticsClient::setForcedStatus(ServiceStatus::UnavailableDisabled);
    std::atomic<ServiceStatus> reported{ServiceStatus::Available};
    AnalyticsClient::checkDependencies([&](ServiceStatus s) { reported = s; });
    AnalyticsClient::setForcedStatus(std::nullopt);
    AnalyticsClient::waitForIdle();

    EXPECT_EQ(reported.load(), ServiceStatus::UnavailableDisabled);
}

TEST_F(AnalyticsClientTest, ManyChecksAllComplete) {
    std::atomic<int> completed{0};
    for (int i = 0; i < 20; ++i)
        AnalyticsClient::checkDependencies([&](ServiceStatus) { ++completed; });
    AnalyticsClient::waitForIdle();

    EXPECT_EQ(completed.load(), 20);
}

TEST_F(AnalyticsClientTest, EnablingFromTheCompletionIsVisibleElsewhere) {
    ASSERT_FALSE(AnalyticsClient::collectionEnabled());
    AnalyticsClient::checkDependencies([](ServiceStatus status) {
        if (status == ServiceStatus::Available) AnalyticsClient::enableCollection(true);
    });
    AnalyticsClient::waitForIdle();
    EXPECT_TRUE(AnalyticsClient::collectionEnabled());

    bool seenByOtherThread = true;
    std::thread([&] {
        AnalyticsClient::enableCollection(false);
        seenByOtherThread = AnalyticsClient::collectionEnabled();
    }).join();
    EXPECT_FALSE(seenByOtherThread);
    EXPECT_FALSE(AnalyticsClient::collectionEnabled());
}

TEST_F(AnalyticsClientTest, ThrowingCompletionIsALogLine) {
    LogCapture log;
    AnalyticsClient::checkDependencies([](ServiceStatus) { throw std::runtime_error("boom"); });
    AnalyticsClient::waitForIdle();

    EXPECT_TRUE(log.contains("Analytics dependency callback failed: boom"));
}

// The status text is what the console shows when analytics stays off.
TEST(ServiceStatusText, EveryStatusHasItsOwnName) {
    std::set<std::string> names;
    for (int i = 0; i <= static_cast<int>(ServiceStatus::UnavailableOther); ++i)
        names.insert(toString(static_cast<ServiceStatus>(i)));
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(toString(ServiceStatus::Available), "Available");
    EXPECT_EQ(toString(ServiceStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
}

} // namespace
} // namespace engine
