/*
 * Drives the advertising manager through start-up, load answers, show endings and reloads. Primary
 * events are raised on the fake ads and take effect at once, while secondary events are queued and
 * need a frame() before their result can be checked. Most tests start from loadEverything(), then
 * clear the recorded calls so that only the reaction to one event remains. Together they pin down
 * which ads are reloaded after which event, and that a failed load is not retried by itself.
 */
#include "ads_fixture.h"

namespace crater::testing {
namespace {

using engine::AdFormat;

TEST_F(AdsTest, StartUpInitialisesBothNetworksAndLoadsEveryAdFromTheRecordIds) {
    EXPECT_EQ(secondary_->calls(), std::vector<std::string>{"initialize game-42 test"});
    EXPECT_EQ(primary_->calls(), std::vector<std::string>{"initialize"});
    primary_->completeInitialize();
    // Nothing is requested from the primary network before its initialisation completes. The order
    // matters to other tests here, which answer pending loads by position: three interstitials,
    // then app-open, then rewarded.
    EXPECT_EQ(primary_->calls(),
              (std::vector<std::string>{"initialize", "load Interstitial inter-1",
                                        "load Interstitial inter-2", "load Interstitial inter-3",
                                        "load AppOpen appopen-1", "load Rewarded reward-1"}));
    secondary_->fireInitComplete();
    EXPECT_EQ(secondary_->count("load Interstitial_Android"), 0); // queued to the next frame
    frame();
    EXPECT_EQ(secondary_->calls(),
              (std::vector<std::string>{"initialize game-42 test", "load Interstitial_Android",
                                        "load Rewarded_Android"}));
    EXPECT_TRUE(log().contains("Loading Ad: Rewarded_Android"));
}

// Loading the scene again brings in a second manager. The instance must still be the first one,
// only one component may remain, and neither network may see another initialise call.
TEST_F(AdsTest, TheManagerSurvivesSceneChangesAndASecondOneInitialisesNothing) {
    loadEverything();
    MonetizationManager* first = &manager();
    scenario_->world().loadScene("Ads");
    frame();
    frame();
    EXPECT_EQ(&manager(), first);
    EXPECT_EQ(secondary_->count("initialize game-42 test"), 1);
    EXPECT_EQ(primary_->count("initialize"), 1);
    EXPECT_EQ(scenario_->world().findComponents<MonetizationManager>().size(), 1u);
}

TEST_F(AdsTest, EachLoadAnswerIsLoggedWithItsResponseOrError) {
    primary_->completeInitialize();
    struct Case {
        // An answered load leaves the pending list, so index 0 moves on by itself through inter-1,
        // inter-2, inter-3, app-open and rewarded.
        std::size_t pending; // index among the loads still pending
        bool withAd;
        std::optional<engine::AdError> error;
        const char* line;
        engine::LogLevel level;
    };
    // The third answer has neither an ad nor an error. It still counts as a failure, and the line
    // ends after "Error " with nothing behind it.
    const Case cases[] = {
        {0, true, std::nullopt, "Interstitial1 Ad Loaded with Response[info]", engine::LogLevel::Info},
        {0, false, engine::AdError{engine::AdErrorKind::Network, "no ad came back"},
         "Interstitial Ad Failed To Load an Ad With Error no ad came back", engine::LogLevel::Error},
        {0, false, std::nullopt, "Interstitial Ad Failed To Load an Ad With Error ", engine::LogLevel::Error},
        {0, false, engine::AdError{engine::AdErrorKind::BadArgument, "bad id"},
         "App Open Ad Failed to load ad With Error bad id", engine::LogLevel::Error},
        {0, false, engine::AdError{engine::AdErrorKind::Network, "no ad came back"},
         "Rewarded Ad Failed To Load an Ad with Errorno ad came back", engine::LogLevel::Error},
    };
    for (const auto& c : cases) {
        log().clear();
        if (c.withAd)
            primary_->succeed(c.pending, "[info]");
        else
            primary_->fail(c.pending, c.error);
        auto lines = log().lines();
        // The log was cleared for this case, so one answer must produce exactly one line.
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].level, c.level);
    }
    EXPECT_TRUE(primary_->pending().empty()); // nothing is retried
}

TEST_F(AdsTest, ClosingOneInterstitialDestroysTheOthersAndReloadsAllThreeSlots) {
    loadEverything();
    primary_->clearCalls();
    log().clear();
    // Closing the middle slot shows that the reload does not depend on which ad was closed. The
    // slots are handled in order 1, 2, 3, each destroyed before its own replacement is requested,
    // and the close is logged ahead of the three destroy lines.
    interstitial("inter-2")->onClosed.raise();
    EXPECT_EQ(primary_->calls(),
              (std::vector<std::string>{"destroy Interstitial inter-1", "load Interstitial inter-1",
                                        "destroy Interstitial inter-2", "load Interstitial inter-2",
                                        "destroy Interstitial inter-3", "load Interstitial inter-3"}));
    EXPECT_EQ(log().texts(), (std::vector<std::string>{"Interstitial Ad full screen content closed.",
                                                       "Interstitial Destroyed", "Interstitial Destroyed",
                                                       "Interstitial Destroyed"}));
}

TEST_F(AdsTest, AnInterstitialThatFailsToShowAlsoReloadsAllThreeSlots) {
    loadEverything();
    primary_->clearCalls();
    interstitial("inter-1")->onShowFailed.raise(engine::AdError{engine::AdErrorKind::NotLoaded, "gone"});
    EXPECT_TRUE(log().contains("Interstitial ad failed to open full screen content with error : gone"));
    // One load for each slot, although only inter-1 failed to show.
    EXPECT_EQ(primary_->count("load Interstitial inter-1") + primary_->count("load Interstitial inter-2") +
                  primary_->count("load Interstitial inter-3"),
              3);
}

TEST_F(AdsTest, WhenEveryInterstitialLoadFailsNoneIsOfferedUntilAShownOneEnds) {
    primary_->completeInitialize();
    // The interstitials head the pending list, so failing index 0 three times removes just those
    // and leaves the app-open and rewarded loads waiting.
    for (int i = 0; i < 3; ++i)
        primary_->fail(0, engine::AdError{engine::AdErrorKind::Network, "no ad came back"});
    manager().showIntertialPriorityInstertial();
    EXPECT_TRUE(log().contains("Nothing is loaaded1"));
    // The single load is the one from start-up: neither the failures nor the chooser finding
    // nothing asks for another.
    EXPECT_EQ(primary_->count("load Interstitial inter-1"), 1);
}

TEST_F(AdsTest, ARewardedOrAppOpenAdThatEndsReloadsOnlyItsOwnKind) {
    loadEverything();
    struct Case {
        AdFormat format;
        bool fails;
        const char* line;
        const char* reload;
    };
    const Case cases[] = {
        {AdFormat::Rewarded, false, "Rewarded Ad full screen content closed.", "load Rewarded reward-1"},
        {AdFormat::Rewarded, true, "Rewarded ad failed to open full screen content with error : x",
         "load Rewarded reward-1"},
        {AdFormat::AppOpen, false, "App open ad full screen content closed.", "load AppOpen appopen-1"},
        {AdFormat::AppOpen, true, "App open ad failed to open full screen content with error : x",
         "load AppOpen appopen-1"},
    };
    for (const auto& c : cases) {
        // Answers the reload requested by the previous case, so lastAd() returns a fresh ad and
        // not the one destroyed there.
        primary_->succeedAll();
        primary_->clearCalls();
        auto ad = primary_->lastAd(c.format);
        if (c.fails)
            ad->onShowFailed.raise(engine::AdError{engine::AdErrorKind::Internal, "x"});
        else
            ad->onClosed.raise();
        EXPECT_TRUE(log().contains(c.line)) << c.line;
        // Two calls in all: the ended ad's destroy and its own reload. A third would mean that
        // another kind had been touched.
        EXPECT_EQ(primary_->calls().size(), 2u) << c.line;
        EXPECT_EQ(primary_->calls().back(), c.reload);
        EXPECT_TRUE(ad->isDestroyed());
    }
}

TEST_F(AdsTest, AppOpenEventsAreLoggedAndMarkTheAdOnScreen) {
    loadEverything();
    auto ad = primary_->lastAd(AdFormat::AppOpen);
    ad->onPaid.raise(1500, "EUR");
    ad->onImpression.raise();
    ad->onClicked.raise();
    ad->onOpened.raise();
    // The flag follows opened and closed only as a pair: the ad counts as on screen between these
    // two events.
    EXPECT_TRUE(manager().isShowingAd);
    ad->onClosed.raise();
    EXPECT_FALSE(manager().isShowingAd);
    auto texts = log().texts();
    std::vector<std::string> expected = {
        "App open ad paid 1500 EUR.", "App open ad recorded an impression.", "App open ad was clicked.",
        "App open ad full screen content opened.", "App open ad full screen content closed."};
    auto it = std::find(texts.begin(), texts.end(), expected.front());
    ASSERT_NE(it, texts.end());
    std::vector<std::string> seen;
    // Keeps just the five expected lines in the order they were logged, from the paid line on, so
    // other lines in between do not break the comparison.
    for (; it != texts.end(); ++it)
        if (std::find(expected.begin(), expected.end(), *it) != expected.end()) seen.push_back(*it);
    EXPECT_EQ(seen, expected);
}

TEST_F(AdsTest, AnIdChangedAfterStartUpIsUsedByTheNextLoadOnly) {
    loadEverything();
    // Ids are read from the record when a load is requested. The ad already held keeps inter-1,
    // and its slot asks for inter-new once it is closed and reloaded.
    record().Inter1 = "inter-new";
    auto held = interstitial("inter-1");
    EXPECT_EQ(held->adUnitId(), "inter-1");
    held->onClosed.raise();
    EXPECT_EQ(primary_->count("load Interstitial inter-new"), 1);
}

// One readiness flag serves both placements: the rewarded load sets it and the interstitial
// failure clears it, although they concern different ads.
TEST_F(AdsTest, SecondaryLoadsSetAndClearReadinessWhicheverPlacement) {
    loadEverything();
    secondary_->fireLoaded("Rewarded_Android");
    frame();
    EXPECT_TRUE(manager().SecondaryReady);
    EXPECT_TRUE(log().contains("Secondary Ads Interstitial Loaded"));
    secondary_->fireFailedToLoad("Interstitial_Android", engine::AdErrorKind::Network, "none");
    frame();
    EXPECT_FALSE(manager().SecondaryReady);
    secondary_->fireLoaded("Interstitial_Android");
    frame();
    manager().ShowSecondaryInterstitial();
    secondary_->clearCalls();
    secondary_->fireShowClick("Interstitial_Android");
    frame();
    EXPECT_FALSE(manager().SecondaryReady);
    // The calls were cleared after the show, so this load comes from the click, and it covers the
    // clicked placement alone.
    EXPECT_EQ(secondary_->calls(), std::vector<std::string>{"load Interstitial_Android"});
}

TEST_F(AdsTest, AFailedSecondaryInitialisationIsOneLineAndLoadsNothing) {
    secondary_->fireInitFailed(engine::AdErrorKind::BadArgument, "bad game id");
    frame();
    EXPECT_TRUE(log().contains("Secondary Ads Initialization Failed: bad argument - bad game id "));
    // The one call is the initialise request itself; no placement is loaded after a failure.
    EXPECT_EQ(secondary_->calls().size(), 1u);
}

TEST_F(AdsTest, SecondaryCallbacksFromAnotherThreadRunOnTheMainThreadAtTheNextFrame) {
    loadEverything();
    secondary_->setDeliverOnThread(true);
    secondary_->fireLoaded("Interstitial_Android");
    // The callback has been delivered on another thread, but the manager's state may only change
    // on the main thread, during the next frame. The time scale checks below repeat this for a
    // show's start, 1 then 0, and its end, 0 then 1.
    EXPECT_FALSE(manager().SecondaryReady);
    frame();
    EXPECT_TRUE(manager().SecondaryReady);
    manager().ShowSecondaryInterstitial();
    secondary_->fireShowStart("Interstitial_Android");
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    frame();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    secondary_->fireShowComplete("Interstitial_Android", engine::ShowCompletion::Completed);
    frame();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(AdsTest, ACallbackForAManagerThatIsGoneIsDropped) {
    loadEverything();
    secondary_->setDeliverOnThread(true);
    manager().ShowSecondaryInterstitial();
    // The manager's object lives in the persistent scene, so it is looked up there. The frame that
    // follows comes before the callback, which therefore arrives after the manager has gone.
    scenario_->world().destroy(*scenario_->world().persistentScene().findRoot("Advertising"));
    frame();
    secondary_->fireShowStart("Interstitial_Android");
    frame();
    // A living manager would have set the time scale to 0 and logged the show.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(log().contains("Secondary Ads Showing Ad"));
}

} // namespace
} // namespace crater::testing
