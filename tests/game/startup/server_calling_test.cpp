/*
 * Runs the splash's remote configuration fetch against a local server and checks what reaches the
 * log, the game's record and the saved preferences. A test sets a route, starts a scenario with
 * that address, plays frames until one of the closing log lines appears and then compares the
 * results. The transfer runs on the wall clock while frames run on the game's, so waiting for it
 * needs real time. The last test uses the same fixture scene to check when analytics collection is
 * switched on.
 */
#include "engine/analytics/analytics_client.h"
#include "game/core/save_data.h"
#include "game/startup/server_calling.h"
#include "loopback_server.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace crater {
namespace {

using engine::test::LoopbackServer;
using engine::test::ServerConnection;
using namespace std::chrono_literals;

const char* const kSwitches[] = {"MenuAd",  "LevelAd",   "CompAd",   "FailAd",   "HomeAd",
                                 "PauseAd", "RestartAd", "BannerAd", "AppOpenAd"};
const char* const kTexts[] = {"AppID",  "AppOpen", "Banner",      "BigBan", "Inter1",   "Inter2",
                              "Inter3", "Reward",  "SecondaryID", "RateUs", "MoreGames"};

// The handler owns the text, so it can still answer after this function has returned.
LoopbackServer::Handler reply(std::string text) {
    return [text = std::move(text)](ServerConnection& connection) { connection.send(text); };
}

// Gives every switch the same value, written as JSON text and not as a boolean. The id texts
// become "new-" plus their key, such as "new-Inter1", or stay empty.
std::string document(const std::string& switchValue, bool withTexts) {
    nlohmann::ordered_json doc;
    doc["Name"] = "test";
    for (const char* s : kSwitches)
        doc[s] = switchValue;
    for (const char* t : kTexts)
        doc[t] = withTexts ? std::string("new-") + t : std::string();
    return doc.dump();
}

// The splash services of the fixture scene, fetching from the given address.
class RemoteConfig : public ::testing::Test {
  protected:
    // Passing no address leaves the choice to the scene. The raw record pointer belongs to the
    // save data of the scenario just loaded, so it has to be fetched again at each start.
    void start(std::optional<std::string> url) {
        Options options;
        options.contentDir = std::string(CRATER_SOURCE_DIR) + "/tests/game/startup/fixtures";
        options.configUrl = std::move(url);
        scenario_ = std::make_unique<testing::Scenario>(options);
        ASSERT_TRUE(scenario_->load("Remote"));
        record_ = SaveData::Instance->G_Data.get();
    }
    // Plays frames until the fetch has ended (wall clock: the transfer runs in the background).
    bool finish(std::chrono::milliseconds limit = 5s) {
        // The limit turns a fetch that never ends into a failed test instead of a hang. The short
        // sleep gives the background transfer time between frames.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            scenario_->frame();
            if (ended()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // A fetch ends in one of three ways: the values were saved, no usable answer came, or the
    // answer could not be read as a configuration.
    bool ended() const {
        auto& log = scenario_->log();
        return log.containsPrefix("Game Saved Data") || log.contains("URL is not Valid") ||
               log.containsPrefix("Remote configuration could not be read: ");
    }
    // The result is empty when the line was not logged, so callers check the size before they
    // index into it.
    std::vector<std::string> linesFrom(const std::string& first) const {
        auto texts = scenario_->log().texts();
        auto it = std::find(texts.begin(), texts.end(), first);
        return {it, texts.end()};
    }
    bool saved() const { return scenario_->prefsText().find("gameDatakey") != std::string::npos; }

    LoopbackServer server_;
    std::unique_ptr<testing::Scenario> scenario_;
    GameData* record_ = nullptr;
};

TEST_F(RemoteConfig, EverySwitchOnLogsTheSwitchesAndIdsInOrderCopiesThemAndSaves) {
    server_.route("/config.json", reply(LoopbackServer::response(200, document("true", true))));
    start(server_.url("/config.json"));
    ASSERT_TRUE(finish());
    // The log has its own order, with the banner first, and it has no line for RestartAd although
    // that switch is copied and saved too.
    std::vector<std::string> expected = {"BannerAd is True", "AppOpenAd is True", "MenuAd is True",
                                         "LevelAd is True",  "CompAd is True",    "FailAd is True",
                                         "HomeAd is True",   "PauseAd is True"};
    for (const char* t : kTexts)
        expected.push_back(std::string("new-") + t);
    auto lines = linesFrom("BannerAd is True");
    // One more line than expected is needed, because the save line must follow directly after the
    // last id.
    ASSERT_GE(lines.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    EXPECT_EQ(lines[expected.size()].rfind("Game Saved Data{", 0), 0u);

    EXPECT_TRUE(record_->MenuAd && record_->RestartAd && record_->AppOpenAd && record_->PauseAd);
    EXPECT_EQ(record_->Inter2, "new-Inter2");
    EXPECT_EQ(record_->SecondaryID, "new-SecondaryID");
    // The preferences are JSON that holds the record as a text, itself JSON, so it takes two
    // parses to reach a value.
    auto prefs = nlohmann::json::parse(scenario_->prefsText());
    auto saved = nlohmann::json::parse(prefs["gameDatakey"].get<std::string>());
    EXPECT_EQ(saved["MoreGames"], "new-MoreGames");
    EXPECT_EQ(saved["RestartAd"], true);
    // The component keeps its own copy of the downloaded values beside the record's.
    auto* calling = scenario_->find("Services")->getComponent<ServerCalling>();
    EXPECT_TRUE(calling->HomeAd);
    EXPECT_EQ(calling->Reward, "new-Reward");
}

TEST_F(RemoteConfig, EmptyTextsKeepTheIdsWithNineEmptyLinesAndOtherSwitchValuesTurnSwitchesOff) {
    // The capital letter matters: "True" turns a switch off, where "true" turns it on.
    server_.route("/config.json", reply(LoopbackServer::response(200, document("True", false))));
    start(server_.url("/config.json"));
    ASSERT_TRUE(finish());
    auto& log = scenario_->log();
    for (const char* line : {"BannerAd is False", "AppOpenAd is False", "MenuAd is False", "LevelAd is False",
                             "CompAd is False", "FailAd is False", "HomeAd is False", "PauseAd is False"})
        EXPECT_TRUE(log.contains(line)) << line;
    // Eleven texts are empty but nine are reported. AppOpen and SecondaryID are passed over
    // without a line, and the old ids stay.
    const std::vector<std::string> empties = {"APP ID is Empty", "Banner is Empty", "BigBan is Empty",
                                              "Inter1 is Empty", "Inter2 is Empty", "Inter3 is Empty",
                                              "Reward is Empty", "RateUs is Empty", "MoreGames is Empty"};
    auto lines = linesFrom("APP ID is Empty");
    ASSERT_GE(lines.size(), empties.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + empties.size()), empties);
    EXPECT_FALSE(log.containsPrefix("AppOpen is Empty"));
    EXPECT_FALSE(log.containsPrefix("SecondaryID is Empty"));
    for (auto& l : log.lines())
        if (l.text == "BannerAd is False" || l.text == "Inter1 is Empty") {
            EXPECT_EQ(l.level, engine::LogLevel::Error);
        }

    EXPECT_FALSE(record_->BannerAd);
    EXPECT_FALSE(record_->LevelAd);
    EXPECT_EQ(record_->Inter1, "old-inter1");
    EXPECT_EQ(record_->AppOpen, "old-appopen");
    EXPECT_TRUE(saved());
}

TEST_F(RemoteConfig, MembersThatAreNotTextsCountAsAbsent) {
    // The JSON boolean true does not count as the text "true", so BannerAd goes off while MenuAd
    // comes on. A number, a null or an object in place of an id leaves the old id standing.
    server_.route(
        "/config.json",
        reply(LoopbackServer::response(
            200,
            R"({"BannerAd": true, "MenuAd": "true", "Inter1": 5, "Inter2": null, "Reward": {"a": 1}})")));
    start(server_.url("/config.json"));
    ASSERT_TRUE(finish());
    EXPECT_TRUE(scenario_->log().contains("BannerAd is False"));
    EXPECT_TRUE(scenario_->log().contains("MenuAd is True"));
    EXPECT_TRUE(scenario_->log().contains("Inter1 is Empty"));
    EXPECT_TRUE(scenario_->log().contains("Inter2 is Empty"));
    EXPECT_EQ(record_->Inter1, "old-inter1");
    EXPECT_EQ(record_->Reward, "old-reward");
    EXPECT_FALSE(record_->BannerAd);
}

TEST_F(RemoteConfig, AnHttpErrorStatusIsReadLikeAnyAnswer) {
    // The body decides, not the status: a 500 answer with a readable configuration is applied and
    // saved.
    server_.route("/config.json", reply(LoopbackServer::response(500, document("true", true))));
    start(server_.url("/config.json"));
    ASSERT_TRUE(finish());
    EXPECT_TRUE(scenario_->log().contains("PauseAd is True"));
    EXPECT_TRUE(saved());
}

TEST_F(RemoteConfig, DownloadedValuesAreLoggedOnOneLineEach) {
    server_.route("/config.json",
                  reply(LoopbackServer::response(200, R"({"RateUs": "line\n0.000 error forged"})")));
    start(server_.url("/config.json"));
    ASSERT_TRUE(finish());
    // The log shows the line break as a question mark, so a downloaded value cannot start a log
    // line of its own. The record keeps the text unchanged.
    EXPECT_TRUE(scenario_->log().contains("line?0.000 error forged"));
    EXPECT_EQ(record_->RateUs, "line\n0.000 error forged");
}

TEST_F(RemoteConfig, WithoutAnAddressGivenForTheRunTheSceneAddressIsUsed) {
    start(std::nullopt);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(scenario_->log().contains("URL is not Valid"));
}

TEST_F(RemoteConfig, BadAnswersAreLoggedAndChangeAndSaveNothing) {
    struct Case {
        const char* path;
        std::string response;
        const char* line;
    };
    // The value alone is as long as the limit, and the JSON around it adds 12 bytes, so the answer
    // is just too large.
    const std::string big = "{\"Name\": \"" + std::string(Data::kMaxBytes, 'x') + "\"}";
    // The first three answers arrive but are no configuration: one is not JSON and two are arrays,
    // not objects. The last three, an oversized body, an endless redirect and a redirect to a
    // local file, end with the same line as a server that cannot be reached.
    const Case cases[] = {
        {"/html", LoopbackServer::response(404, "<html><body>Not found</body></html>"),
         "Remote configuration could not be read: "},
        {"/array", LoopbackServer::response(200, R"(["BannerAd", "true"])"),
         "Remote configuration could not be read: "},
        {"/deep", LoopbackServer::response(200, std::string(100, '[') + std::string(100, ']')),
         "Remote configuration could not be read: "},
        {"/big", LoopbackServer::response(200, big), "URL is not Valid"},
        {"/loop", LoopbackServer::response(302, "", "Location: /loop\r\n"), "URL is not Valid"},
        {"/to-file", LoopbackServer::response(302, "", "Location: file:///etc/hostname\r\n"),
         "URL is not Valid"},
    };
    for (const auto& c : cases) {
        server_.route(c.path, reply(c.response));
        start(server_.url(c.path));
        ASSERT_TRUE(finish()) << c.path;
        EXPECT_TRUE(scenario_->log().containsPrefix(c.line)) << c.path;
        EXPECT_FALSE(scenario_->log().containsPrefix("BannerAd is")) << c.path;
        EXPECT_FALSE(saved()) << c.path;
        // The fixture's record starts with this switch on and with the old ids, so finding both
        // shows that nothing was written.
        EXPECT_TRUE(record_->BannerAd) << c.path;
        EXPECT_EQ(record_->Inter1, "old-inter1") << c.path;
        // Ends this scenario before the next is built. The assignment in start would otherwise
        // construct the new one while the old one was still alive.
        scenario_.reset();
    }
}

TEST_F(RemoteConfig, NoServerLogsUrlIsNotValidAndSavesNothing) {
    start("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/config.json");
    ASSERT_TRUE(finish());
    auto& log = scenario_->log();
    EXPECT_TRUE(log.contains("URL is not Valid"));
    for (auto& l : log.lines())
        if (l.text == "URL is not Valid") {
            // An unreachable server is logged as plain information, while switches that are off
            // and empty ids are logged as errors.
            EXPECT_EQ(l.level, engine::LogLevel::Info);
        }
    EXPECT_FALSE(saved());
    EXPECT_TRUE(record_->LevelAd);
}

TEST_F(RemoteConfig, AServerThatNeverAnswersStallsNoFrame) {
    // The pause is far longer than the test, so the fetch is still open at every check below.
    server_.route("/silent", [](ServerConnection& connection) { connection.pause(30s); });
    start(server_.url("/silent"));
    auto begin = std::chrono::steady_clock::now();
    scenario_->run(2.0);
    // Two seconds of game time must pass in under one real second, which fails if a frame waits
    // for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1s);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(saved());
    EXPECT_EQ(record_->Inter1, "old-inter1");
}

// The fetch lives as long as the splash: an answer that comes after the scene has gone changes and
// saves nothing, and the console says the fetch was abandoned.
TEST_F(RemoteConfig, AnAnswerAfterTheSplashHasEndedIsAbandonedWithALine) {
    server_.route("/late", [](ServerConnection& connection) {
        connection.pause(300ms);
        connection.send(LoopbackServer::response(200, document("true", true)));
    });
    // Sets up by hand what start does, because this test needs a splash scene that can be left for
    // another.
    Options options;
    options.contentDir = std::string(CRATER_SOURCE_DIR) + "/tests/game/startup/fixtures";
    options.configUrl = server_.url("/late");
    scenario_ = std::make_unique<testing::Scenario>(options);
    ASSERT_TRUE(scenario_->load("RemoteSplash"));
    record_ = SaveData::Instance->G_Data.get();
    // Lets the fetch begin before the scene changes; the answer is held back for 300 ms of real
    // time.
    scenario_->run(0.1);
    ASSERT_TRUE(scenario_->load("After"));
    const std::string line = "Remote configuration abandoned: its scene ended before the answer came";
    EXPECT_EQ(scenario_->log().count(line), 1);
    // Waits in real time until the answer would have come, then plays frames in which it could
    // take effect. The count of the line must still be one afterwards.
    std::this_thread::sleep_for(600ms);
    scenario_->run(0.5);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(saved());
    EXPECT_EQ(record_->Inter1, "old-inter1");
    EXPECT_EQ(scenario_->log().count(line), 1);
}

TEST(AnalyticsStarter, SwitchesCollectionOnOnlyWhenTheDependenciesAreAvailable) {
    struct Case {
        engine::ServiceStatus status;
        bool enabled;
    };
    for (const Case& c : {Case{engine::ServiceStatus::available(), true},
                          Case{engine::ServiceStatus::unavailable("missing"), false}}) {
        Options options;
        options.contentDir = std::string(CRATER_SOURCE_DIR) + "/tests/game/startup/fixtures";
        // Nothing listens at this address, so the configuration fetch in the same scene gets no
        // answer and cannot affect the check.
        options.configUrl = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/";
        testing::Scenario s(options);
        engine::AnalyticsClient& client = engine::analyticsOf(s.world());
        // The status has to be forced before the scene loads, since the scene's start acts on it.
        client.setForcedStatus(c.status);
        ASSERT_TRUE(s.load("Remote"));
        s.frame();
        EXPECT_EQ(client.collectionEnabled(), c.enabled);
        std::string line =
            c.enabled ? "Analytics is ready"
                      : "Could not resolve all analytics dependencies: " + engine::toString(c.status);
        EXPECT_TRUE(s.log().contains(line)) << line;
    }
}

} // namespace
} // namespace crater
