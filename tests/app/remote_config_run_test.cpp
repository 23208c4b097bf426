/*
 * Runs the game headless against a configuration server on the loopback interface, then judges it
 * by its log lines and by what it leaves in its data folder. The cases are a full document, a
 * saved id carried into a second run, and no server at all. Each case takes a fresh data folder,
 * passes it on the command line with the address to ask, and removes it at the end.
 */
#include "loopback_server.h"
#include "tests/support/crater_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> runLines(const std::string& args) {
    return crater::testing::runCrater(args).lines;
}

// The text after "<time> <level> ", or empty when the line has another level.
std::string textOf(const std::string& line, const std::string& level) {
    // For "0.5 info app-1" and level "info" the space is at 3, the five characters from 4 match
    // "info ", and the text starts at 3 + 4 + 2 = 9, giving "app-1". The space after the level is
    // compared too, so a longer word that begins with the level does not match.
    auto space = line.find(' ');
    if (space == std::string::npos || line.compare(space + 1, level.size() + 1, level + " ") != 0) return {};
    return line.substr(space + level.size() + 2);
}

// The name depends only on the process id, so tests in one process share the folder; clearing it
// first keeps an earlier test's saved game out of the next.
std::string freshDir() {
    auto dir = std::filesystem::temp_directory_path() / ("crater-remote-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A headless run served a document with every switch on logs the switch lines and the identifiers in
// order and saves the record with them.
TEST(RemoteConfigurationRun, EverySwitchOnIsLoggedInOrderAndSaved) {
    // The document outlives the server, whose connection threads read it until they are joined.
    const std::string doc =
        R"({"Name":"crater","MenuAd":"true","LevelAd":"true","CompAd":"true","FailAd":"true","HomeAd":"true",)"
        R"("PauseAd":"true","RestartAd":"true","BannerAd":"true","AppOpenAd":"true","AppID":"app-1",)"
        R"("AppOpen":"open-1","Banner":"banner-1","BigBan":"big-1","Inter1":"i-1","Inter2":"i-2","Inter3":"i-3",)"
        R"("Reward":"r-1","SecondaryID":"9876","RateUs":"https://example.org/rate","MoreGames":"https://example.org/more"})";
    engine::test::LoopbackServer server;
    server.route("/config.json", [&](engine::test::ServerConnection& c) {
        c.send(engine::test::LoopbackServer::response(200, doc));
    });
    std::string dir = freshDir();
    auto lines =
        runLines("--headless --seconds 3 --data-dir " + dir + " --config-url " + server.url("/config.json"));
    // The order is that of the log, not of the document: the banner and app-open switches come
    // first although they are served last among the switches. RestartAd is served as well but has
    // no entry here.
    std::vector<std::string> expected = {"BannerAd is True",
                                         "AppOpenAd is True",
                                         "MenuAd is True",
                                         "LevelAd is True",
                                         "CompAd is True",
                                         "FailAd is True",
                                         "HomeAd is True",
                                         "PauseAd is True",
                                         "app-1",
                                         "open-1",
                                         "banner-1",
                                         "big-1",
                                         "i-1",
                                         "i-2",
                                         "i-3",
                                         "r-1",
                                         "9876",
                                         "https://example.org/rate",
                                         "https://example.org/more"};
    std::vector<std::string> seen;
    std::string saved;
    for (const auto& line : lines) {
        std::string text = textOf(line, "info");
        // Other log lines are passed over, so they may come in between. A line of the list that is
        // logged twice is kept twice and fails the comparison.
        if (std::find(expected.begin(), expected.end(), text) != expected.end()) seen.push_back(text);
        // A search from the end limited to position 0 tests for a prefix. If the game is saved
        // more than once, the last record is the one checked.
        if (text.rfind("Game Saved Data", 0) == 0) saved = text;
    }
    EXPECT_EQ(seen, expected) << ::testing::PrintToString(lines);
    // The switch is served as the string "true" but saved as a plain JSON boolean, hence no quotes
    // around the value.
    EXPECT_NE(saved.find(R"("MenuAd":true)"), std::string::npos);
    EXPECT_NE(saved.find(R"("Inter2":"i-2")"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// The splash applies the saved game before the advertising starts: an id served and saved in one run
// starts the secondary network in the next, where before only the designer-set one ever did.
TEST(RemoteConfigurationRun, ASavedSecondaryIdStartsTheSecondaryNetworkOfTheNextRun) {
    // Declared before the server, as above, because the handler reads it by reference from the
    // server's threads.
    const std::string doc = R"({"Name":"crater","SecondaryID":"9876"})";
    engine::test::LoopbackServer server;
    server.route("/config.json", [&](engine::test::ServerConnection& c) {
        c.send(engine::test::LoopbackServer::response(200, doc));
    });
    std::string dir = freshDir();
    // Both runs use these same arguments, so the data folder must not be cleared between them: the
    // saved game in it is the only thing meant to differ.
    const std::string args =
        "--headless --seconds 2 --data-dir " + dir + " --config-url " + server.url("/config.json");
    const std::string designerSet = "Secondary ads (desktop): initialising game 1234567 in test mode";
    const std::string served = "Secondary ads (desktop): initialising game 9876 in test mode";
    // Compares the whole text of an info line, so a line that merely contains the id is not
    // enough.
    const auto initialised = [&](const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return textOf(line, "info") == text; });
    };
    // The folder is still empty, so this run starts the network with the designer-set id, 1234567,
    // and saves the served one.
    auto first = runLines(args);
    EXPECT_TRUE(initialised(first, designerSet)) << ::testing::PrintToString(first);
    auto second = runLines(args);
    EXPECT_TRUE(initialised(second, served)) << ::testing::PrintToString(second);
    // The saved id has to replace the designer-set one, not start the network a second time beside
    // it.
    EXPECT_FALSE(initialised(second, designerSet));
    std::filesystem::remove_all(dir);
}

// With no server, "URL is not Valid" and nothing is saved.
TEST(RemoteConfigurationRun, NoServerChangesAndSavesNothing) {
    std::string dir = freshDir();
    // The address is well formed and only lacks a listener, so the message expected below also
    // stands for a failed connection.
    auto lines = runLines("--headless --seconds 2 --data-dir " + dir + " --config-url http://127.0.0.1:" +
                          std::to_string(engine::test::LoopbackServer::closedPort()) + "/config.json");
    bool invalid = false;
    for (const auto& line : lines) {
        // One matching line anywhere is enough, whereas the check for saved data has to hold on
        // each line.
        invalid |= textOf(line, "info") == "URL is not Valid";
        EXPECT_EQ(line.find("Game Saved Data"), std::string::npos) << line;
    }
    EXPECT_TRUE(invalid);
    // The folder itself was created before the run, so a missing file means that nothing was
    // saved, not that there was nowhere to save it.
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs.json"));
    std::filesystem::remove_all(dir);
}

} // namespace
