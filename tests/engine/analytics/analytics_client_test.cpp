/*
 * Exercises a world's analytics client, whose dependency check hands a ServiceStatus to a
 * completion on a worker thread. Each test but the last starts checks, steps the world by one
 * frame and then reads what the completions left behind. That step is the meeting point: the
 * completions have run by its end, so their results can be read without any further wait.
 */
#include "engine/analytics/analytics_client.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

class AnalyticsClientTest : public ::testing::Test {
  protected:
    AnalyticsClient& client() { return analyticsOf(world_); }
    void frame() { world_.step(1.0 / 60.0); }

    // Runs one check and returns what it reported and on which thread.
    std::pair<ServiceStatus, std::thread::id> checkOnce() {
        std::optional<ServiceStatus> status;
        std::thread::id thread;
        // The completion writes to locals by reference, so the frame below has to finish it before
        // this function returns.
        client().checkDependencies([&](const ServiceStatus& s) {
            status = s;
            thread = std::this_thread::get_id();
        });
        frame();
        EXPECT_TRUE(status.has_value());
        return {status.value_or(ServiceStatus::unavailable("no answer")), thread};
    }

    World world_;
};

TEST_F(AnalyticsClientTest, CheckCompletesAvailableOnAWorkerThreadWithinItsFrame) {
    const auto [status, thread] = checkOnce();

    EXPECT_TRUE(status.isAvailable());
    // A default id belongs to no thread, so this fails if the completion never ran.
    EXPECT_NE(thread, std::thread::id{});
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(AnalyticsClientTest, ForcedStatusIsReportedUntilClearedAndTakenWhenTheCheckStarts) {
    for (const ServiceStatus& status :
         {ServiceStatus::unavailable("switched off"), ServiceStatus::available()}) {
        client().setForcedStatus(status);
        EXPECT_EQ(checkOnce().first, status) << toString(status);
    }
    // The status is forced only while the check is being started and is cleared before the frame,
    // yet the completion must still see it.
    client().setForcedStatus(ServiceStatus::unavailable("missing"));
    std::optional<ServiceStatus> reported;
    client().checkDependencies([&](const ServiceStatus& s) { reported = s; });
    client().setForcedStatus(std::nullopt);
    frame();
    EXPECT_EQ(reported, ServiceStatus::unavailable("missing"));
    EXPECT_TRUE(checkOnce().first.isAvailable());
}

TEST_F(AnalyticsClientTest, ManyChecksInOneFrameAllComplete) {
    // Atomic because the completions may overlap on several worker threads.
    std::atomic<int> completed{0};
    for (int i = 0; i < 20; ++i)
        client().checkDependencies([&](const ServiceStatus&) { ++completed; });
    frame();

    EXPECT_EQ(completed.load(), 20);
}

TEST_F(AnalyticsClientTest, EnablingFromTheCompletionIsVisibleElsewhere) {
    ASSERT_FALSE(client().collectionEnabled());
    AnalyticsClient& c = client();
    c.checkDependencies([&c](const ServiceStatus& status) {
        if (status.isAvailable()) c.enableCollection(true);
    });
    frame();
    EXPECT_TRUE(c.collectionEnabled());

    // Starts as true so that only the other thread's own read can turn it false; join() makes that
    // write visible here.
    bool seenByOtherThread = true;
    std::thread([&] {
        c.enableCollection(false);
        seenByOtherThread = c.collectionEnabled();
    }).join();
    EXPECT_FALSE(seenByOtherThread);
    EXPECT_FALSE(c.collectionEnabled());
}

TEST_F(AnalyticsClientTest, ThrowingCompletionIsALogLine) {
    LogCapture log;
    client().checkDependencies([](const ServiceStatus&) { throw std::runtime_error("boom"); });
    frame();

    EXPECT_TRUE(log.contains("Analytics dependency callback failed: boom"));
}

// The status text is what the console shows when analytics stays off.
TEST(ServiceStatusText, AvailableOrUnavailableWithItsReason) {
    EXPECT_EQ(toString(ServiceStatus::available()), "Available");
    EXPECT_EQ(toString(ServiceStatus::unavailable("switched off by the player")),
              "Unavailable (switched off by the player)");
}

} // namespace
} // namespace engine
