/*
 * Tests the secondary ad network, which answers listener objects from a worker thread while the
 * test steps the world on its own thread. One Recorder listens for initialisation, loads and shows
 * alike and turns each callback into a line of text, so the tests compare strings in the order
 * they came. The usual path is to write the settings, initialise, load a placement, show it and
 * close the overlay, with a frame after each call to let its callback arrive. The networks belong
 * to the world, so a case with other settings starts a new one.
 */
#include "ads_fixture.h"

#include "engine/ads/desktop_secondary_network.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

#include <mutex>
#include <thread>

namespace engine::test {
namespace {

// Records every callback with the thread it came on.
class Recorder : public SecondaryInitListener, public SecondaryLoadListener, public SecondaryShowListener {
  public:
    // The texts built by these callbacks are what the tests compare word for word, so a change in
    // one has to be made in the expected strings too.
    void initDone() override { add("init complete"); }
    void initFailed(AdErrorKind e, const std::string& m) override {
        add("init failed " + std::string(toString(e)) + " - " + m);
    }
    void loaded(const std::string& p) override { add("loaded " + p); }
    void loadFailed(const std::string& p, AdErrorKind e, const std::string& m) override {
        add("load failed " + p + " " + std::string(toString(e)) + " - " + m);
    }
    void showStarted(const std::string& p) override { add("start " + p); }
    void clicked(const std::string& p) override { add("click " + p); }
    void showDone(const std::string& p, ShowCompletion s) override {
        add("complete " + p + " " + std::string(toString(s)));
    }
    void showFailed(const std::string& p, AdErrorKind e, const std::string& m) override {
        add("show failed " + p + " " + std::string(toString(e)) + " - " + m);
    }

    // Returns a copy made under the lock, so the test can go through it while the worker thread
    // adds more.
    std::vector<std::string> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // Gives an empty string when nothing has come yet, since back() on an empty vector is
    // undefined; a comparison with an expected event then simply fails.
    std::string lastEvent() {
        std::lock_guard lock(mutex_);
        return events_.empty() ? std::string() : events_.back();
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    // Runs on the thread that delivers the callback, so get_id names that thread. Both vectors
    // grow under one lock, which keeps entry i of threads_ in step with entry i of events_.
    void add(std::string e) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
        threads_.push_back(std::this_thread::get_id());
    }
    // Guards both vectors, which the worker thread writes and the test thread reads.
    std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

// Every callback lands at the end of a frame on the run's clock: one frame after a call with no
// delay, so each step below runs a frame and then reads what came.
class DesktopSecondary : public AdsWorld {
  protected:
    SecondaryAdNetwork& network() { return adsOf(world()).secondary(); }
    // Fits only settings with no delay, because a single frame is run before the check. A failed
    // ASSERT here leaves just this helper, and the test goes on after it.
    void initialise() {
        network().initialize("game-1", true, recorder_);
        run(kFrame);
        ASSERT_EQ(recorder_->lastEvent(), "init complete");
    }
    void loadPlacement(const std::string& placement) {
        network().load(placement, recorder_);
        run(kFrame);
    }
    // Needs an ad on screen: the result of find is used without a check.
    void closeOverlay() { world().find("AdCloseButton")->getComponent<Button>()->click(); }

    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(DesktopSecondary, CallbacksComeOnAWorkerThreadNotTheMainThread) {
    writeSettings(R"({"delay": 0})");
    initialise();
    loadPlacement("Interstitial_Android");
    EXPECT_EQ(recorder_->events(),
              (std::vector<std::string>{"init complete", "loaded Interstitial_Android"}));
    // One thread id for each event, so the size check also ensures that the loop below has
    // something to compare.
    auto threads = recorder_->threads();
    ASSERT_EQ(threads.size(), 2u);
    for (auto id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(DesktopSecondary, LoadsFailBeforeInitialisationForFailingIdsAndWithoutFill) {
    struct Case {
        const char* settings;
        bool initialise;
        const char* expected;
    };
    // The first case loads without initialising. The other two initialise first, so their failure
    // comes from the load settings: an id on the fail list, or a fill of 0.
    const Case cases[] = {
        {R"({"delay": 0})", false, "load failed Rewarded_Android internal - the network has not started"},
        {R"({"delay": 0, "secondary": {"fail": ["Rewarded_Android"]}})", true,
         "load failed Rewarded_Android internal - loads of Rewarded_Android are set to fail"},
        {R"({"delay": 0, "secondary": {"fill": 0}})", true,
         "load failed Rewarded_Android network - no ad came back for Rewarded_Android"},
    };
    for (const auto& c : cases) {
        // A new recorder, so that the last event cannot be left over from the case before.
        recorder_ = std::make_shared<Recorder>();
        world_ = std::make_unique<World>();
        world_->addSystem(std::make_shared<PreferenceSystem>(dir_.string()));
        writeSettings(c.settings);
        if (c.initialise) initialise();
        loadPlacement("Rewarded_Android");
        EXPECT_EQ(recorder_->lastEvent(), c.expected) << c.settings;
    }
}

TEST_F(DesktopSecondary, InitialisationFailsWithTheConfiguredErrorOrAnEmptyGameId) {
    struct Case {
        const char* settings;
        const char* gameId;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"delay": 0, "secondary": {"initError": "blocked"}})", "game-1",
         "init failed internal - blocked"},
        {R"({"delay": 0})", "", "init failed bad argument - the game id is empty"},
    };
    for (const auto& c : cases) {
        recorder_ = std::make_shared<Recorder>();
        world_ = std::make_unique<World>();
        world_->addSystem(std::make_shared<PreferenceSystem>(dir_.string()));
        writeSettings(c.settings);
        // Called directly, since the initialise helper expects success.
        network().initialize(c.gameId, false, recorder_);
        run(kFrame);
        // Comparing the whole list also proves that no "init complete" came beside the failure.
        EXPECT_EQ(recorder_->events(), std::vector<std::string>{c.expected});
    }
}

TEST_F(DesktopSecondary, ALoadAnswersAfterItsDelayOnTheRunsClockWhateverTheWallClock) {
    writeSettings(R"({"delay": 0.3})");
    network().initialize("game-1", true, recorder_);
    world().time().setTimeScale(0.0f); // the delay is real time
    // 21 frames, or 0.35 seconds, take the initialisation past its own 0.3 second delay.
    run(0.35);
    ASSERT_EQ(recorder_->lastEvent(), "init complete");
    network().load("Interstitial_Android", recorder_);
    // run rounds to whole frames: 0.28 seconds make 17 frames, about 0.283 seconds and still too
    // early. The 2 frames run below make it 19, about 0.317 seconds, and the load has answered.
    run(0.28);
    // The one event is still the initialisation, so the load has not answered.
    EXPECT_EQ(recorder_->events().size(), 1u);
    run(0.03);
    EXPECT_EQ(recorder_->lastEvent(), "loaded Interstitial_Android");
}

TEST_F(DesktopSecondary, ARewardedPlacementClosedEarlyIsSkippedAndWatchedToTheEndIsCompleted) {
    writeSettings(R"({"delay": 0})");
    initialise();
    struct Case {
        double watch;
        const char* state;
    };
    // 2.0 seconds is short of the five an ad must be watched and 5.1 is just past it.
    for (Case c : {Case{2.0, "skipped"}, Case{5.1, "completed"}}) {
        // Loaded again in each round, because a show uses up the loaded ad.
        loadPlacement("Rewarded_Android");
        network().show("Rewarded_Android", recorder_);
        run(kFrame);
        EXPECT_EQ(recorder_->lastEvent(), "start Rewarded_Android");
        run(c.watch);
        closeOverlay();
        run(kFrame);
        EXPECT_EQ(recorder_->lastEvent(), std::string("complete Rewarded_Android ") + c.state);
    }
}

TEST_F(DesktopSecondary, AnInterstitialCompletesAtOnceAndIsConsumedByItsShow) {
    writeSettings(R"({"delay": 0})");
    initialise();
    loadPlacement("Interstitial_Android");
    network().show("Interstitial_Android", recorder_);
    run(kFrame);
    closeOverlay();
    run(kFrame);
    // Closed after a single frame and still completed, where a rewarded placement closed early
    // counts as skipped.
    EXPECT_EQ(recorder_->lastEvent(), "complete Interstitial_Android completed");
    // Shown again without a new load, so this has to fail; the last check makes sure that it put
    // no overlay up.
    network().show("Interstitial_Android", recorder_);
    run(kFrame);
    EXPECT_EQ(recorder_->lastEvent(),
              "show failed Interstitial_Android not loaded - Interstitial_Android has no ad loaded");
    EXPECT_EQ(world().find("AdCloseButton"), nullptr);
}

TEST_F(DesktopSecondary, APlacementIsRefusedWhileAnotherAdIsUpAndStaysLoaded) {
    writeSettings(R"({"delay": 0})");
    initialise();
    std::shared_ptr<InterstitialAd> primary;
    adsOf(world()).primary().loadInterstitial("unit-1", AdRequest{}, [&](auto ad, auto) { primary = ad; });
    // The frame run in here also brings the answer of the primary load above, which is why primary
    // is checked only afterwards.
    loadPlacement("Interstitial_Android");
    ASSERT_TRUE(primary);
    primary->show();
    network().show("Interstitial_Android", recorder_);
    run(kFrame);
    EXPECT_EQ(recorder_->lastEvent(), "show failed Interstitial_Android internal - another ad is on screen");
    // The count stays at the primary's own overlay, so the refused placement drew nothing.
    EXPECT_EQ(world().find("AdOverlayCanvas")->childCount(), 1);

    closeOverlay();
    // There is no new load before this show: it starts only because the refusal left the ad
    // loaded.
    network().show("Interstitial_Android", recorder_);
    run(kFrame);
    EXPECT_EQ(recorder_->lastEvent(), "start Interstitial_Android");
}

TEST_F(DesktopSecondary, PressingTheAdBodyReportsAClick) {
    writeSettings(R"({"delay": 0})");
    initialise();
    loadPlacement("Interstitial_Android");
    network().show("Interstitial_Android", recorder_);
    run(kFrame);
    // The ad body is a button of its own, apart from the close button, so this click leaves the ad
    // up.
    world().find("AdContent")->getComponent<Button>()->click();
    // The click goes through the worker thread like the other callbacks, so it needs a frame to
    // arrive.
    run(kFrame);
    EXPECT_EQ(recorder_->lastEvent(), "click Interstitial_Android");
}

} // namespace
} // namespace engine::test
