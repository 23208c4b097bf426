/*
 * Tests the primary ad network that adsOf returns for a world: loads answer through a callback
 * while the world is stepped, a shown ad becomes an overlay of objects in the world, and a banner
 * becomes a strip. Settings have to be written before the first call of adsOf on a world, since
 * its networks are made with them. After that a test starts a load, runs some frames and reads the
 * answer. Ads are closed by clicking the AdCloseButton object.
 */
#include "ads_fixture.h"

#include "engine/ads/ad_screen.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine::test {
namespace {

// What one load brought. Before the answer both ad and error are empty, so answered is needed to
// tell a load still waiting from one that has finished.
struct Loaded {
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    bool answered = false;
};

class DesktopPrimary : public AdsWorld {
  protected:
    // The callback shares ownership of the result, so a late answer still has a place to go after
    // another load has replaced pending_. The returned copy shows the state at the moment of the
    // call; an answer that comes in a later frame is seen only through last().
    Loaded loadInterstitial(const std::string& unit) {
        auto result = std::make_shared<Loaded>();
        adsOf(world()).primary().loadInterstitial(unit, AdRequest{}, [result](auto ad, auto error) {
            result->ad = ad;
            result->error = error;
            result->answered = true;
        });
        pending_ = result;
        return *result;
    }
    // Valid only after loadInterstitial has been called, and always about the latest load.
    const Loaded& last() const { return *pending_; }
    std::shared_ptr<Loaded> pending_;
};

TEST_F(DesktopPrimary, ALoadAnswersAfterTheDelayOnTheRunsClock) {
    writeSettings(R"({"delay": 0.5})");
    loadInterstitial("unit-1");
    world().time().setTimeScale(0.0f); // the delay is real time
    // 24 frames of 1/60 second stay short of the 0.5 second delay; the 12 frames run below bring
    // the total to 0.6 and pass it.
    run(0.4);
    EXPECT_FALSE(last().answered);
    run(0.2);
    ASSERT_TRUE(last().answered);
    ASSERT_TRUE(last().ad);
    EXPECT_FALSE(last().error);
    EXPECT_TRUE(last().ad->canShow());
    EXPECT_NE(last().ad->responseInfo().find("unit-1"), std::string::npos);
}

TEST_F(DesktopPrimary, FillRateFailingIdsAndEmptyIdsBringNoAdButAnError) {
    struct Case {
        const char* settings;
        const char* unit;
        AdErrorKind kind;
        const char* error;
    };
    // Each case has one cause: a fill of 0, an id on the fail list while the fill stays at its
    // default of 1, and an empty id. The zero delay lets three frames be enough for the answer.
    const Case cases[] = {
        {R"({"delay": 0, "fill": 0})", "unit-1", AdErrorKind::Network, "no ad came back for unit-1"},
        {R"({"delay": 0, "primary": {"fail": ["unit-bad"]}})", "unit-bad", AdErrorKind::Internal,
         "loads of unit-bad are set to fail"},
        {R"({"delay": 0})", "", AdErrorKind::BadArgument, "the ad unit id is empty"},
    };
    for (const auto& c : cases) {
        // A world keeps the networks it has made, so new settings need a new world, written before
        // loadInterstitial asks for the network. The folder, and with it ads.json, is the same
        // throughout.
        world_ = std::make_unique<World>();
        world_->addSystem(std::make_shared<PreferenceSystem>(dir_.string()));
        writeSettings(c.settings);
        loadInterstitial(c.unit);
        run(0.05);
        ASSERT_TRUE(last().answered) << c.settings;
        EXPECT_FALSE(last().ad) << c.settings;
        ASSERT_TRUE(last().error) << c.settings;
        EXPECT_EQ(last().error->message, c.error);
        EXPECT_EQ(last().error->kind, c.kind) << c.error;
    }
}

TEST_F(DesktopPrimary, APartialFillFillsTheSameLoadsFromRunToRun) {
    // Plays one whole run in a new world and returns its 24 answers as a string, '+' for an ad and
    // '-' for none, so that two runs compare in one step.
    auto fills = [this] {
        world_ = std::make_unique<World>();
        world_->addSystem(std::make_shared<PreferenceSystem>(dir_.string()));
        std::string seen;
        for (int i = 0; i < 24; ++i) {
            loadInterstitial("unit-1");
            run(0.05);
            seen += last().ad ? '+' : '-';
        }
        return seen;
    };
    writeSettings(R"({"delay": 0, "fill": 0.5})");
    std::string first = fills();
    EXPECT_EQ(fills(), first);
    // Without these two checks a network that filled every load, or none, would also pass the
    // comparison of the runs.
    EXPECT_NE(first.find('+'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(DesktopPrimary, AShownAdIsAnOverlayOnTopThatTakesPressesAndSurvivesSceneChangesUntilClosed) {
    writeSettings(R"({"delay": 0})");
    // The builder reports success and adds no objects, so the scene "Other" is empty.
    world().setSceneBuilder(
        [](World&, const std::string&, std::vector<std::shared_ptr<Object>>&) { return true; });
    loadInterstitial("unit-1");
    run(0.05);
    auto ad = last().ad;
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->onOpened.add([&] { events.push_back("opened"); });
    ad->onClosed.add([&] { events.push_back("closed"); });
    ad->show();
    EXPECT_FALSE(ad->canShow());
    // No frame runs between show and this check: the opened event comes from within show itself.
    EXPECT_EQ(events, std::vector<std::string>{"opened"});

    world().loadScene("Other");
    run(0.05);
    Object* close = world().find("AdCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->getComponent<Button>(), nullptr);
    Object* canvas = world().find("AdOverlayCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getComponent<Canvas>()->drawOrder(), AdScreen::kOverlayDrawOrder);
    // Living in the persistent scene is what carries the overlay through loadScene.
    EXPECT_EQ(canvas->scene(), &world().persistentScene());

    UiSystem ui(world());
    // A point in the corner, away from the middle of the screen, shows that the overlay catches
    // presses there as well.
    Object* hit = ui.hitTest({5.0f, 5.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "AdOverlay");

    close->getComponent<Button>()->click();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    // The closed event came within the click; the frames run here give the overlay time to leave
    // the world before the lookups.
    run(0.05);
    EXPECT_EQ(world().find("AdCloseButton"), nullptr);
    EXPECT_EQ(ui.hitTest({5.0f, 5.0f}), nullptr);
}

TEST_F(DesktopPrimary, ShowingAnAdTwiceFailsTheSecondTime) {
    writeSettings(R"({"delay": 0})");
    loadInterstitial("unit-1");
    run(0.05);
    auto ad = last().ad;
    std::vector<AdError> failures;
    ad->onShowFailed.add([&](const AdError& e) { failures.push_back(e); });
    ad->show();
    ad->show();
    // Both shows ran before this check, so a single failure means that the first one succeeded and
    // used up the ad.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, AdErrorKind::NotLoaded);
}

// Two ads never stack: while one is up, another is refused as a show failure and stays loaded.
TEST_F(DesktopPrimary, AnAdIsRefusedWhileAnotherAdIsOnScreen) {
    writeSettings(R"({"delay": 0})");
    loadInterstitial("unit-1");
    run(0.05);
    auto first = last().ad;
    loadInterstitial("unit-2");
    run(0.05);
    auto second = last().ad;
    std::vector<std::string> events;
    second->onOpened.add([&] { events.push_back("opened"); });
    second->onShowFailed.add([&](const AdError& e) { events.push_back("failed: " + e.message); });

    first->show();
    second->show();
    EXPECT_EQ(events, std::vector<std::string>{"failed: another ad is on screen"});
    // The only child is the first ad's overlay, so the refused show added nothing to the canvas.
    EXPECT_EQ(world().find("AdOverlayCanvas")->childCount(), 1);
    EXPECT_TRUE(second->canShow());

    world().find("AdCloseButton")->getComponent<Button>()->click();
    // No frame has run since the click: closing the first ad frees the screen at once, and the
    // refused ad can be shown without another load.
    second->show();
    EXPECT_EQ(events, (std::vector<std::string>{"failed: another ad is on screen", "opened"}));
}

TEST_F(DesktopPrimary, ARewardedVideoPaysOnlyAfterFiveSecondsOfFrameClockEvenWithGameTimeStopped) {
    writeSettings(R"({"delay": 0})");
    struct Case {
        double watch;
        bool paid;
    };
    // The two times lie 0.2 seconds, or 12 frames, on either side of the five-second mark.
    for (Case c : {Case{4.8, false}, Case{5.2, true}}) {
        std::shared_ptr<RewardedAd> ad;
        // The callback writes to a local variable by reference, so the answer has to arrive in the
        // run below, within the same round.
        adsOf(world()).primary().loadRewarded("unit-r", AdRequest{}, [&](auto a, auto) { ad = a; });
        run(0.05);
        ASSERT_TRUE(ad);
        int rewards = 0, closed = 0;
        ad->onClosed.add([&] { ++closed; });
        ad->show([&](const RewardEarned&) { ++rewards; });
        // Game time stops once the ad is up and stays stopped for the second round, which uses the
        // same world.
        world().time().setTimeScale(0.0f);
        run(c.watch);
        world().find("AdCloseButton")->getComponent<Button>()->click();
        EXPECT_EQ(rewards, c.paid ? 1 : 0) << c.watch;
        EXPECT_EQ(closed, 1);
        // Lets the closed overlay go before the next round looks for an AdCloseButton.
        run(0.05);
    }
}

TEST_F(DesktopPrimary, BannersAreStripsAtTheirPlaceThatTakeNoPresses) {
    auto banner = adsOf(world()).primary().createBanner("unit-b", AdSize::banner(), AdPosition::Bottom);
    banner->load(AdRequest{});
    run(0.05);
    Object* strip = world().find("AdBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->rect().extraSize, Vec2(320.0f, 50.0f));
    // Halfway across and at height 0, so y counts upwards from the bottom edge.
    EXPECT_EQ(strip->rect().anchorFrom, Vec2(0.5f, 0.0f));
    EXPECT_FALSE(strip->getComponent<Image>()->blocksPresses());
    UiSystem ui(world());
    EXPECT_EQ(ui.hitTest({640.0f, 10.0f}), nullptr);

    banner->hide();
    EXPECT_EQ(world().find("AdBanner"), nullptr); // only active objects are found
    banner->destroy();
    run(0.05);
    EXPECT_EQ(world().find("AdBanner"), nullptr);
    // find passes over a hidden strip just as it does a destroyed one, so only the child count of
    // the canvas shows that destroy removed it.
    EXPECT_EQ(world().persistentScene().findRoot("AdBannerCanvas")->childCount(), 0);
}

} // namespace
} // namespace engine::test
