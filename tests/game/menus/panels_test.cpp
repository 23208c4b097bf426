/*
 * Plays the tutorial, the name panel, the social links and the cross promotion tile of the main
 * menu. MenuPanels loads the menu scene before a test and has helpers that open a panel and wait
 * out its opening; SocialLinks builds on it and also opens the information panel, which holds the
 * link buttons and their CompanyInfo component. Results are read from the scene objects, the log,
 * the stored preferences and the list of opened addresses. The tile tests depend on when the menu
 * was loaded, so they load it again to start its wait afresh.
 */
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/menus/company_info.h"
#include "game/menus/tutorial_pannel_handler.h"
#include "tests/game/menus/game_flow.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

// Shared start of the five screen paths. The number put after it runs from 1 to 5 while the tests
// count from 0, so index 2 is Screen3.
const std::string kScreens = "Canvas/TutorialPannel/Box/TutorialScreens/Screen";

class MenuPanels : public GameFlow {
  protected:
    void SetUp() override {
        GameFlow::SetUp();
        goTo("MainMenu");
    }
    // The 0-based index of the one tutorial screen shown; -1 when not exactly one is.
    int shownScreen() {
        int shown = -1;
        for (int i = 0; i < 5; ++i) {
            // Reads the screen's own flag, so the answer does not depend on whether the panel
            // around it is open.
            if (!at(kScreens + std::to_string(i + 1)).activeOwn()) continue;
            if (shown >= 0) return -1;
            shown = i;
        }
        return shown;
    }
    // A failed ASSERT in this helper ends the helper but not the test that called it, so the test
    // goes on with the panel closed and reports further failures.
    void openTutorial() {
        ASSERT_TRUE(s().tap("TutorialButton"));
        s().run(0.3);
    }
    void openNamePanel() {
        ASSERT_TRUE(s().tap("ChangeNameButton"));
        s().run(0.3);
    }
    // The tap comes first so that the field takes the text, and the name then arrives as input
    // within one frame, which puts it under the field's length limit.
    void typeName(const std::string& name) {
        ASSERT_TRUE(s().tap("NameInput"));
        s().frame([&](engine::InputState& in) { in.textInput(name); });
    }
    // Reads the preference itself and not the record, so nullopt means that no name has been
    // stored.
    std::optional<std::string> storedName() { return engine::prefsOf(world()).getString("name"); }
};

TEST_F(MenuPanels, TutorialRightStepsOnAndWrapsFromTheFifthScreen) {
    openTutorial();
    EXPECT_EQ(shownScreen(), 0);
    // Four presses lead from index 0 to index 4, and the log line carries the index just reached.
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(s().tap("RightButton"));
        EXPECT_EQ(shownScreen(), i);
        EXPECT_TRUE(s().log().contains("Tutorial check if condition" + std::to_string(i)));
    }
    ASSERT_TRUE(s().tap("RightButton"));
    EXPECT_EQ(shownScreen(), 0);
    // The wrap logs the bare index as its last line, without the text that the forward steps log.
    EXPECT_EQ(s().log().texts().back(), "0");
}

TEST_F(MenuPanels, TutorialTapStepsForwardAndStopsOnTheLastScreen) {
    openTutorial();
    // Four taps reach the last screen, so the fifth and sixth are surplus: they must neither wrap
    // to the first screen nor log a fifth step.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(s().tap("TapArea"));
    EXPECT_EQ(shownScreen(), 4);
    EXPECT_FALSE(s().log().contains("Tutorial check if condition5"));
}

TEST_F(MenuPanels, TutorialClosedOnTheThirdScreenReopensOnTheFirst) {
    openTutorial();
    ASSERT_TRUE(s().tap("RightButton"));
    ASSERT_TRUE(s().tap("RightButton"));
    ASSERT_EQ(shownScreen(), 2);
    ASSERT_TRUE(s().tap("Canvas/TutorialPannel/Box/CloseButton"));
    // The panel is still there 0.3 s after the press and gone at 0.4 s, so the closing animation
    // is seen to the end.
    s().run(0.3);
    EXPECT_TRUE(active("Canvas/TutorialPannel"));
    s().run(0.1);
    EXPECT_FALSE(active("Canvas/TutorialPannel"));
    openTutorial();
    EXPECT_EQ(shownScreen(), 0);
    // The counter is checked along with the visible screen, because the two must agree at the
    // start: a counter left at 2 would not match the first screen.
    EXPECT_EQ(at("Canvas/TutorialPannel").getComponent<TutorialPannelHandler>()->TutorialCheck, 0);
}

TEST_F(MenuPanels, AnEmptyNameIsRefusedWithAWarningAndNothingStored) {
    openNamePanel();
    ASSERT_TRUE(s().tap("OkButton"));
    // Longer than the 0.3 s in which an accepted name closes the panel, so a panel still open here
    // means the name was refused.
    s().run(0.5);
    EXPECT_TRUE(active("Canvas/ChangeNamePannel/Box/WarningText"));
    EXPECT_TRUE(active("Canvas/ChangeNamePannel"));
    EXPECT_FALSE(storedName());
    EXPECT_FALSE(GameManager::Instance->GData->SetPlayerName);
}

TEST_F(MenuPanels, ATypedNameIsShownStoredAndPutInTheRecord) {
    openNamePanel();
    // Pressing OK on the empty field first brings up the warning, so that the accepted name has
    // something to take down.
    ASSERT_TRUE(s().tap("OkButton"));
    typeName("Nova");
    ASSERT_TRUE(s().tap("OkButton"));
    EXPECT_FALSE(at("Canvas/ChangeNamePannel/Box/WarningText").activeOwn());
    EXPECT_EQ(at("Canvas/ChangeNameButton/NameText").getComponent<engine::Text>()->text(), "Nova");
    EXPECT_EQ(storedName(), "Nova");
    EXPECT_NE(s().prefsText().find("\"name\""), std::string::npos);
    EXPECT_EQ(GameManager::Instance->GData->PlayerName, "Nova");
    EXPECT_TRUE(GameManager::Instance->GData->SetPlayerName);
    s().run(0.3);
    EXPECT_FALSE(active("Canvas/ChangeNamePannel"));
}

// Only an empty name is refused; three blanks count as a name and are stored untrimmed.
TEST_F(MenuPanels, ANameOfBlanksIsAccepted) {
    openNamePanel();
    typeName("   ");
    ASSERT_TRUE(s().tap("OkButton"));
    EXPECT_EQ(storedName(), "   ");
}

TEST_F(MenuPanels, ANameLongerThanTheFieldIsCut) {
    openNamePanel();
    typeName("Supercalifragilistic");
    ASSERT_TRUE(s().tap("OkButton"));
    // Of the 20 letters typed the first 14 are kept.
    EXPECT_EQ(storedName(), "Supercalifragi");
}

class SocialLinks : public MenuPanels {
  protected:
    void SetUp() override {
        MenuPanels::SetUp();
        ASSERT_TRUE(s().tap("InfoButton"));
        // By 1.2 s the link buttons are filled and the panel has finished opening, so they can be
        // tapped.
        s().run(1.2);
    }
    CompanyInfo& links() { return *at("Canvas/InfoPannel").getComponent<CompanyInfo>(); }
};

TEST_F(SocialLinks, AppsOpenTheirDeepLinksWhenInstalled) {
    // No YouTube package is in the list, and that button is expected to open its web address.
    engine::Device::setInstalledPackages({"com.other.app", "com.facebook.katana", "com.twitter.android"});
    ASSERT_TRUE(s().tap("FaceBookBtn"));
    ASSERT_TRUE(s().tap("TwitterBtn"));
    ASSERT_TRUE(s().tap("YoutubeBtn"));
    EXPECT_EQ(opened, (std::vector<std::string>{"fb://page/104729381126354",
                                                "twitter://user?user_id=1354882901662126080",
                                                "https://youtube.example/cratergames"}));
}

TEST_F(SocialLinks, WithoutTheAppsTheWebPagesOpen) {
    // Two near misses: the right name in another case, and a longer name that begins with the
    // right one. Neither may count as the installed app.
    engine::Device::setInstalledPackages({"com.Facebook.Katana", "com.twitter.android.lite"});
    ASSERT_TRUE(s().tap("FaceBookBtn"));
    ASSERT_TRUE(s().tap("TwitterBtn"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://facebook.example/cratergames",
                                                "https://twitter.example/cratergames"}));
}

TEST_F(SocialLinks, TheFacebookAppOpensOnThePageEvenWithoutAWebAddress) {
    engine::Device::setInstalledPackages({"com.facebook.katana"});
    // With the app installed the page id alone is enough, so clearing the web address must not
    // stop the link.
    links().FacebookLink.reset();
    links().LikeUsFaceBook();
    EXPECT_EQ(opened, std::vector<std::string>{"fb://page/104729381126354"});
}

// One row of the table below: the installed packages, the web address and id given to the
// component, and the addresses a press should open. An empty expected list means that nothing
// opens.
struct LinkCase {
    const char* what;
    std::vector<std::string> installed;
    std::optional<std::string> web;
    std::optional<std::string> id;
    std::vector<std::string> expected;
};

TEST_F(SocialLinks, MissingOrUnusableIdsAndAddresses) {
    // An id is used in the deep link only when it is a number. "42&screen_name=x" would add a
    // second parameter to the link, so the web address opens instead even though the app is
    // installed.
    const std::vector<LinkCase> cases = {
        {"nothing set", {"com.twitter.android"}, std::nullopt, std::nullopt, {}},
        {"empty texts count as unset", {"com.twitter.android"}, "", "", {}},
        {"id only, app missing", {}, std::nullopt, "42", {}},
        {"address only, app installed",
         {"com.twitter.android"},
         "https://twitter.com/c",
         std::nullopt,
         {"https://twitter.com/c"}},
        {"id that is not a number",
         {"com.twitter.android"},
         "https://twitter.com/c",
         "42&screen_name=x",
         {"https://twitter.com/c"}},
    };
    for (const LinkCase& c : cases) {
        // The list grows with each opened address, so without this a row would also see those of
        // the rows before it.
        opened.clear();
        engine::Device::setInstalledPackages(c.installed);
        links().TwitterLink = c.web;
        links().TwitterPageId = c.id;
        links().LikeUsTwitter();
        EXPECT_EQ(opened, c.expected) << c.what;
    }
}

TEST_F(SocialLinks, PackageCheckIsExactAndCaseSensitive) {
    engine::Device::setInstalledPackages(
        {"com.facebook.katana.beta", "COM.FACEBOOK.KATANA", "com.facebook.katana"});
    // The exact name stands last, behind a longer one and one in capitals, so the search has to go
    // past both to find it.
    EXPECT_TRUE(links().checkPackageAppIsPresent("com.facebook.katana"));
    EXPECT_FALSE(links().checkPackageAppIsPresent("com.facebook"));
    engine::Device::setInstalledPackages({});
    EXPECT_FALSE(links().checkPackageAppIsPresent("com.facebook.katana"));
}

TEST_F(MenuPanels, CrossPromotionTileShowsAfterFourAndAHalfRealSecondsEvenWhenPaused) {
    world().time().setTimeScale(0.0f);
    // The set-up has already loaded the menu at normal speed; loading it again starts the tile's
    // wait anew, now entirely at time scale 0. The readings at 4.4 s and 4.6 s enclose the 4.5 s
    // limit.
    goTo("MainMenu");
    const std::vector<std::string> tile = {"IconImage", "PromoPlay", "PromoAd", "PromoCaption"};
    s().run(4.4);
    for (const auto& part : tile)
        EXPECT_FALSE(active("Canvas/CrossPromo/" + part)) << part;
    s().run(0.2);
    for (const auto& part : tile)
        EXPECT_TRUE(active("Canvas/CrossPromo/" + part)) << part;
}

TEST_F(MenuPanels, LeavingBeforeTheTileShowsRevealsNothing) {
    s().run(3.0);
    goTo("LevelSelection");
    goTo("MainMenu");
    // Together with the 3.0 s before leaving this makes 6 s, past the 4.5 s limit, so a wait
    // carried over from the first visit would show the tile here. The 1.6 s below bring the second
    // visit alone to 4.6 s.
    s().run(3.0);
    EXPECT_FALSE(active("Canvas/CrossPromo/IconImage"));
    s().run(1.6);
    EXPECT_TRUE(active("Canvas/CrossPromo/IconImage"));
}

} // namespace
} // namespace crater::testing
