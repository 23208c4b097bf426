/*
 * Tests gameDataToJson and applyGameDataJson, which turn a GameData record into saved-game text
 * and back. Writing is pinned to the exact text. Reading works as an overlay: members found in the
 * text replace those of the record one after another, and the rest keep their values. When reading
 * fails the call returns false with a message, and members applied before the failure stay
 * changed.
 */
#include "game/core/game_data_json.h"

#include "engine/prefs/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crater {
namespace {

// Holds the values that are hard to write: the largest int, a negative number, text with a quote,
// a newline and a backslash, and an absent text. Members not set here keep their defaults and
// still appear in the output.
GameData sampleRecord() {
    GameData d;
    d.LevelCompleted = 3;
    d.LevelMode2 = -1;
    d.Cash = 2147483647;
    d.PlayerName = "Ann \"Ace\"\n\\";
    d.SetPlayerName = true;
    d.MouseSensitivity = 1.0f;
    d.Music = 0.25f;
    d.Sounds = 0.1f;
    d.BannerAd = true;
    d.AppID = std::nullopt;
    d.RateUs = "https://example.com/rate";
    d.name = "Record";
    d.hideFlags = 0;
    return d;
}

TEST(GameDataJson, WritesEveryMemberCompactlyInDeclarationOrder) {
    // A whole float keeps its decimal point, 1.0 and not 1, and 0.1f is written as 0.1 without the
    // extra digits it would show as a double. Absent texts are written as null, not left out.
    EXPECT_EQ(gameDataToJson(sampleRecord()),
              "{\"LevelCompleted\":3,\"LevelMode2\":-1,\"TotalScores\":0,\"Cash\":2147483647,\"Coins\":0,"
              "\"PlayerName\":\"Ann \\\"Ace\\\"\\n\\\\\",\"SetPlayerName\":true,\"HasLookPin\":false,"
              "\"MouseSensitivity\":1.0,\"Music\":0.25,\"Sounds\":0.1,\"MenuAd\":false,\"LevelAd\":false,"
              "\"CompAd\":false,\"FailAd\":false,\"HomeAd\":false,\"PauseAd\":false,\"RestartAd\":false,"
              "\"BannerAd\":true,\"AppOpenAd\":false,\"AppID\":null,\"AppOpen\":null,\"Banner\":null,"
              "\"BigBan\":null,\"Inter1\":null,\"Inter2\":null,\"Inter3\":null,\"Reward\":null,"
              "\"SecondaryID\":null,\"RateUs\":\"https://example.com/rate\",\"MoreGames\":null,"
              "\"name\":\"Record\",\"hideFlags\":0}");
}

TEST(GameDataJson, ReadsBackWhatItWrote) {
    GameData original = sampleRecord();
    GameData copy;
    // Filled in beforehand to show that a null in the text clears an optional member, while a
    // missing one would leave it alone.
    copy.AppID = "will be cleared";
    std::string error;
    ASSERT_TRUE(applyGameDataJson(copy, gameDataToJson(original), error)) << error;
    EXPECT_EQ(gameDataToJson(copy), gameDataToJson(original));
    EXPECT_FALSE(copy.AppID.has_value());
    EXPECT_EQ(copy.Sounds, 0.1f);
}

TEST(GameDataJson, MissingMembersKeepValuesAndCaseDifferencesStillMatch) {
    GameData d;
    d.Cash = 50;
    d.TotalScores = 7;
    std::string error;
    // "CASH":9 replaces the 50 despite its spelling, the unknown member is skipped along with its
    // nested content, and TotalScores is not in the text and keeps its 7.
    ASSERT_TRUE(applyGameDataJson(
        d, R"({"levelcompleted":4,"CASH":9,"secondaryid":"abc","Unknown":[1,{"x":2}]})", error));
    EXPECT_EQ(d.LevelCompleted, 4);
    EXPECT_EQ(d.Cash, 9);
    EXPECT_EQ(d.SecondaryID, "abc");
    EXPECT_EQ(d.TotalScores, 7);
}

TEST(GameDataJson, VeryLongTextIsKeptWhole) {
    GameData d;
    // 200000 characters must pass, while the "huge" case below, with 2097152, is refused, so the
    // size limit lies between the two.
    std::string name(200000, 'x');
    std::string error;
    ASSERT_TRUE(applyGameDataJson(d, "{\"PlayerName\":\"" + name + "\"}", error)) << error;
    EXPECT_EQ(d.PlayerName, name);
}

struct BadCase {
    const char* what;
    std::string text;
    int levelAfter; // LevelCompleted after the load; starts at 1
    int cashAfter;  // Cash after the load; starts at 5
};

TEST(GameDataJson, BadSavedGamesStopAtTheFailingMember) {
    // Members are applied in text order up to the first bad one. With LevelCompleted 2 before Cash
    // "9", the level becomes 2 and Cash stays 5; with Cash 9 before the level 2147483648, one more
    // than an int holds, Cash is 9 and the level stays 1. Text that is malformed, too deep or too
    // long changes nothing, even if a good member comes first. Null is refused for an int and for
    // name, though AppID accepts it.
    const std::vector<BadCase> cases{
        {"not JSON", "garbage{", 1, 5},
        {"empty", "", 1, 5},
        {"an array", "[1,2]", 1, 5},
        {"a bare string", "\"LevelCompleted\"", 1, 5},
        {"deep nesting", std::string(10000, '[') + std::string(10000, ']'), 1, 5},
        {"nested unknown member too deep", R"({"LevelCompleted":2,"x":[[[[[[[[[[1]]]]]]]]]]})", 1, 5},
        {"huge", "{\"PlayerName\":\"" + std::string(2u << 20, 'y') + "\"}", 1, 5},
        {"string for an int, after a good member", R"({"LevelCompleted":2,"Cash":"9","Coins":3})", 2, 5},
        {"float for an int", R"({"LevelCompleted":2.5,"Cash":9})", 1, 5},
        {"int out of range", R"({"Cash":9,"LevelCompleted":2147483648})", 1, 9},
        {"number for a bool", R"({"Cash":9,"MenuAd":1,"LevelCompleted":2})", 1, 9},
        {"number for a text", R"({"Cash":9,"PlayerName":12,"LevelCompleted":2})", 1, 9},
        {"null for an int", R"({"LevelCompleted":null})", 1, 5},
        {"float beyond float range", R"({"Cash":9,"Music":1e300,"LevelCompleted":2})", 1, 9},
        {"null name", R"({"Cash":9,"name":null,"LevelCompleted":2})", 1, 9},
    };
    for (const auto& c : cases) {
        // Each case gets a new record with values other than zero, so a record that was reset by
        // mistake would show too.
        GameData d;
        d.LevelCompleted = 1;
        d.Cash = 5;
        std::string error;
        EXPECT_FALSE(applyGameDataJson(d, c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(d.LevelCompleted, c.levelAfter) << c.what;
        EXPECT_EQ(d.Cash, c.cashAfter) << c.what;
    }
}

TEST(GameDataJson, FloatsUseTheShortestFormThatReadsBack) {
    for (float v : {1.0f, 0.25f, 0.1f, 3.4028235e38f, -0.0f, 1e-7f}) {
        GameData d;
        d.Music = v;
        GameData back;
        std::string error;
        ASSERT_TRUE(applyGameDataJson(back, gameDataToJson(d), error)) << error;
        // The comparison has no tolerance: the written digits must lead back to the very same
        // float, up to the largest one.
        EXPECT_EQ(back.Music, v);
    }
}

} // namespace
} // namespace crater
