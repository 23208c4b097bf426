#include "ads_fixture.h"

#include "engine/ads/desktop_secondary_network.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine::test {
namespace {

// Records every callback with the thread it came on.
class Recorder : public SecondaryInitListener, public SecondaryLoadListener, public SecondaryShowListener {
  public:
    void initDone() override { add("init complete"); }
    void initFailed(SecondaryInitError e, const std::string& m) override {
        add("init failed " + std::string(toString(e)) + " " + m);
    }
    void loaded(const std::string& p) override { add("loaded " + p); }
    void loadFailed(const std::string& p, SecondaryLoadError e, const std::string&) override {
        add("load failed " + p + " " + std::string(toString(e)));
    }
    void showStarted(const std::string& p) override { add("start " + p); }
    void clicked(const std::string& p) override { add("click " + p); }
    void showDone(const std::string& p, ShowCompletion s) override {
        add("complete " + p + " " + std::string(toString(s)));
    }
    void showFailed(const std::string& p, SecondaryShowError e, const std::string&) override {
        add("show failed " + p + " " + std::string(toString(e)));
    }

    // Waits (wall clock) until n callbacks came.
    std::vector<std::string> waitFor(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return events_.size() >= n; });
        return events_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    void add(std::string e) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(e));
            threads_.push_back(std::this_thread::get_id());
        }
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

class DesktopSecondary : public AdsWorld {
  protected:
    SecondaryAdNetwork& network() { return adsOf(world()).secondary(); }
    void initialise() {
        network().initialize("game-1", true, recorder_);
        ASSERT_EQ(recorder_->waitFor(1).back(), "init complete");
    }
    void loadPlacement(const std::string& placement, std::size_t expectEvents) {
        network().load(placement, recorder_);
        recorder_->waitFor(expectEvents);
    }
    void closeOverlay() { world().find("AdCloseButton")->getComponent<Button>()->click(); }

    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(DesktopSecondary, CallbacksComeOnAWorkerThreadNotTheMainThread) {
    writeSettings(R"({"delay": 0})");
    initialise();
    loadPlacement("Interstitial_Android", 2);
    auto threads = recorder_->threads();
    ASSERT_EQ(threads.size(), 2u);
    for (auto id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(recorder_->waitFor(2)[1], "loaded Interstitial_Android");
}

TEST_F(DesktopSecondary, LoadsFailBeforeInitialisationForFailingIdsAndWithoutFill) {
    struct Case {
        const char* settings;
        bool initialise;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"delay": 0})", false, "load failed Rewarded_Android INITIALIZE_FAILED"},
        {R"({"delay": 0, "secondary": {"fail": ["Rewarded_Android"]}})", true,
         "load failed Rewarded_Android INTERNAL_ERROR"},
        {R"({"delay": 0, "secondary": {"fill": 0}})", true, "load failed Rewarded_Android NO_FILL"},
    };
    for (const auto& c : cases) {
        recorder_ = std::make_shared<Recorder>();
        world_ = std::make_unique<World>();
        world_->addSystem(std::make_shared<PreferenceSystem>(dir_.string()));
        writeSettings(c.settings);
        std::size_t n = 1;
        if (c.initialise) {
            initialise();
            n = 2;
        }
        loadPlacement("Rewarded_Android", n);
        EXPECT_EQ(recorder_->waitFor(n).back(), c.expected) << c.settings;
    }
}

TEST_F(DesktopSecondary, InitialisationFailsWithTheConfiguredError) {
    writeSettings(R"({"delay": 0, "secondary": {"initError": "blocked"}})");
    network().initialize("game-1", false, recorder_);
    EXPECT_EQ(recorder_->waitFor(1).back(), "init failed INVALID_ARGUMENT blocked");
}

TEST_F(DesktopSecondary, ALoadWaitsForItsDelay) {
    writeSettings(R"({"delay": 0.3})");
    initialise();
    auto start = std::chrono::steady_clock::now();
    loadPlacement("Interstitial_Android", 2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
}

TEST_F(DesktopSecondary, ARewardedPlacementClosedEarlyIsSkippedAndWatchedToTheEndIsCompleted) {
    writeSettings(R"({"delay": 0})");
    initialise();
    struct Case {
        double watch;
        const char* state;
    };
    std::size_t n = 1;
    for (Case c : {Case{2.0, "SKIPPED"}, Case{5.1, "COMPLETED"}}) {
        loadPlacement("Rewarded_Android", ++n);
        network().show("Rewarded_Android", recorder_);
        EXPECT_EQ(recorder_->waitFor(++n).back(), "start Rewarded_Android");
        run(c.watch);
        closeOverlay();
        EXPECT_EQ(recorder_->waitFor(++n).back(), std::string("complete Rewarded_Android ") + c.state);
        run(0.05);
    }
}

TEST_F(DesktopSecondary, AnInterstitialCompletesAtOnceAndIsConsumedByItsShow) {
    writeSettings(R"({"delay": 0})");
    initialise();
    loadPlacement("Interstitial_Android", 2);
    network().show("Interstitial_Android", recorder_);
    recorder_->waitFor(3);
    closeOverlay();
    EXPECT_EQ(recorder_->waitFor(4).back(), "complete Interstitial_Android COMPLETED");
    run(0.05);
    network().show("Interstitial_Android", recorder_);
    EXPECT_EQ(recorder_->waitFor(5).back(), "show failed Interstitial_Android NOT_READY");
    EXPECT_EQ(world().find("AdCloseButton"), nullptr);
}

TEST_F(DesktopSecondary, PressingTheAdBodyReportsAClick) {
    writeSettings(R"({"delay": 0})");
    initialise();
    loadPlacement("Interstitial_Android", 2);
    network().show("Interstitial_Android", recorder_);
    recorder_->waitFor(3);
    world().find("AdContent")->getComponent<Button>()->click();
    EXPECT_EQ(recorder_->waitFor(4).back(), "click Interstitial_Android");
}

} // namespace
} // namespace engine::test
