/*
 * Tests the saved game on its whole way: loading the Splash scene applies the text stored under
 * gameDatakey to the shared GameData record, and SaveDataLocally writes the full record back. The
 * helpers build a data folder with chosen content, start a scenario on it and read the stored text
 * out again. The tests check the record together with the log, since a bad save must be reported
 * and the game must still start.
 */
#include "game/audio/audio_clips_source.h"
#include "game/core/game_data_json.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace crater {
namespace {

namespace fs = std::filesystem;

// A data folder whose prefs.json holds the given text as it would be on the device.
std::string dataDirWithPrefs(const std::string& prefsText) {
    // A new folder for each call lets one test start several runs that do not share a store.
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("crater-save-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out. Binary mode keeps the bytes as given.
    std::ofstream(dir / "prefs.json", std::ios::binary) << prefsText;
    return dir.string();
}

std::string dataDirWithSavedGame(const std::string& savedGame) {
    nlohmann::json prefs;
    // The saved game is a string inside the store's own JSON, and dump escapes it. That way even
    // text that is not JSON can sit in a store that parses.
    prefs["gameDatakey"] = savedGame;
    return dataDirWithPrefs(prefs.dump());
}

struct Started {
    std::unique_ptr<testing::Scenario> scenario;
    // A plain pointer that keeps nothing alive; use it only while the scenario exists.
    GameData* record = nullptr;
};

Started startSplash(const std::string& dataDir = {}) {
    Options options;
    options.dataDir = dataDir;
    Started s{std::make_unique<testing::Scenario>(options)};
    EXPECT_TRUE(s.scenario->load("Splash"));
    // Stays null when no SaveData has registered, so a test can assert on it before use.
    if (SaveData::Instance) s.record = SaveData::Instance->G_Data.get();
    return s;
}

std::string storedSavedGame(testing::Scenario& scenario) {
    auto prefs = nlohmann::json::parse(scenario.prefsText());
    // Without a saved game this gives empty text instead of throwing.
    return prefs.value("gameDatakey", "");
}

TEST(SaveData, FirstStartKeepsTheShippedRecord) {
    auto s = startSplash();
    ASSERT_NE(s.record, nullptr);
    EXPECT_TRUE(s.scenario->log().contains("No Saved Data Found"));
    EXPECT_FALSE(s.scenario->log().containsPrefix("Save Data is "));
    EXPECT_EQ(s.record->LevelCompleted, 0);
    EXPECT_EQ(s.record->name, "GameData");
    // Every holder shares the one record.
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->GData.get(), s.record);
    // The clip catalogue rides on the same surviving object.
    ASSERT_TRUE(AudioClipsSource::Instance);
    EXPECT_NE(AudioClipsSource::Instance->GenericButtonClip, nullptr);
    EXPECT_EQ(AudioClipsSource::Instance->object().scene(), &s.scenario->world().persistentScene());
}

TEST(SaveData, AppliesTheSavedGameAndLogsIt) {
    // The lower-case "levelmode2" still reaches LevelMode2, and the record's own name can be
    // replaced like any other member.
    const std::string saved = R"({"LevelCompleted":4,"levelmode2":2,"PlayerName":"Zed","name":"Renamed"})";
    auto s = startSplash(dataDirWithSavedGame(saved));
    ASSERT_NE(s.record, nullptr);
    EXPECT_TRUE(s.scenario->log().contains("Save Data is " + saved));
    EXPECT_EQ(s.record->LevelCompleted, 4);
    EXPECT_EQ(s.record->LevelMode2, 2);
    EXPECT_EQ(s.record->PlayerName, "Zed");
    EXPECT_EQ(s.record->name, "Renamed");
    EXPECT_EQ(s.record->Cash, 0); // absent: shipped value
}

TEST(SaveData, SaveWritesTheWholeRecordAndLogsIt) {
    auto s = startSplash();
    ASSERT_NE(s.record, nullptr);
    s.record->Cash = 120;
    // A cleared text must appear in the save as null, so that loading it clears the member again.
    s.record->PlayerName.reset();
    SaveData::Instance->SaveDataLocally();
    std::string first = storedSavedGame(*s.scenario);
    EXPECT_EQ(first, gameDataToJson(*s.record));
    EXPECT_TRUE(s.scenario->log().contains("Game Saved Data" + first));
    EXPECT_NE(first.find("\"Cash\":120,"), std::string::npos);
    EXPECT_NE(first.find("\"PlayerName\":null,"), std::string::npos);

    // Saving an unchanged record gives the same text, but it is written and logged again, hence
    // the count of 2.
    SaveData::Instance->SaveDataLocally();
    EXPECT_EQ(storedSavedGame(*s.scenario), first);
    EXPECT_EQ(s.scenario->log().count("Game Saved Data" + first), 2);
}

TEST(SaveData, ASavedGameSurvivesARestart) {
    std::string dir;
    {
        auto s = startSplash();
        s.record->LevelCompleted = 6;
        s.record->Music = 0.5f;
        SaveData::Instance->SaveDataLocally();
        // The text is copied while the first scenario still exists. The block then ends that run
        // before the second one starts, so the value can only come from the store.
        dir = dataDirWithPrefs(s.scenario->prefsText());
    }
    auto again = startSplash(dir);
    ASSERT_NE(again.record, nullptr);
    EXPECT_EQ(again.record->LevelCompleted, 6);
    EXPECT_EQ(again.record->Music, 0.5f);
}

struct BadSave {
    const char* what;
    std::string text;
    int levelAfter;
};

TEST(SaveData, AnUnreadableSavedGameIsLoggedAndTheNextSaveRepairsIt) {
    // The third case stops half-way: LevelCompleted becomes 3, the text in Cash fails, and
    // LevelMode2 is not reached and stays 0. The other cases fail as a whole and leave the shipped
    // values.
    const std::vector<BadSave> cases{
        {"not JSON", "}{ not json", 0},
        {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), 0},
        {"wrong type after a good member", R"({"LevelCompleted":3,"Cash":"lots","LevelMode2":5})", 3},
        {"huge", "{\"PlayerName\":\"" + std::string(3u << 20, 'z') + "\"}", 0},
    };
    for (const auto& c : cases) {
        auto s = startSplash(dataDirWithSavedGame(c.text));
        ASSERT_NE(s.record, nullptr) << c.what;
        EXPECT_TRUE(s.scenario->log().containsPrefix("Saved game could not be read: ")) << c.what;
        // The stored text is logged even when it could not be applied.
        EXPECT_TRUE(s.scenario->log().containsPrefix("Save Data is ")) << c.what;
        EXPECT_EQ(s.record->LevelCompleted, c.levelAfter) << c.what;
        EXPECT_EQ(s.record->LevelMode2, 0) << c.what;
        s.scenario->run(0.5); // the game goes on

        // The save replaces the bad text with the record as it stands, including what was applied
        // before the failure; reading it into a new record shows that it parses.
        SaveData::Instance->SaveDataLocally();
        GameData reread;
        std::string error;
        EXPECT_TRUE(applyGameDataJson(reread, storedSavedGame(*s.scenario), error))
            << c.what << ": " << error;
        EXPECT_EQ(reread.LevelCompleted, c.levelAfter) << c.what;
    }
}

TEST(SaveData, AGarbageStoreFileIsSetAsideAndTheGameRuns) {
    // Here the store file itself does not parse, unlike the test above, where one value inside a
    // good store is bad. The game then starts as if nothing had been saved.
    std::string dir = dataDirWithPrefs("\x01\x02 this is not a store");
    auto s = startSplash(dir);
    ASSERT_NE(s.record, nullptr);
    EXPECT_TRUE(s.scenario->log().contains("No Saved Data Found"));
    bool setAside = false;
    // Only the start of the new name is compared, because the rest of it is not fixed here.
    for (const auto& entry : fs::directory_iterator(dir))
        setAside = setAside || entry.path().filename().string().starts_with("prefs.json.corrupt-");
    EXPECT_TRUE(setAside);
    s.scenario->run(0.5);
    SaveData::Instance->SaveDataLocally();
    EXPECT_FALSE(storedSavedGame(*s.scenario).empty());
}

TEST(SaveData, ReloadingTheSplashKeepsTheFirstServicesAndTheRecord) {
    auto s = startSplash();
    ASSERT_TRUE(GameManager::Instance);
    GameManager* manager = GameManager::Instance.get();
    SaveData* keeper = SaveData::Instance.get();
    manager->SelectedMode = 2;
    manager->SelectedLevel = 7;
    // If the reload read the store again or brought in a new record, this unsaved value would be
    // lost.
    s.record->Cash = 33; // not saved yet

    manager->ChangeScene("Splash");
    // The scene change gets a few frames to finish, so the counts below are taken after the second
    // set of services has gone.
    s.scenario->run(0.1);

    EXPECT_EQ(GameManager::Instance.get(), manager);
    EXPECT_EQ(SaveData::Instance.get(), keeper);
    EXPECT_EQ(s.scenario->world().findComponents<GameManager>().size(), 1u);
    EXPECT_EQ(manager->SelectedMode, 2);
    EXPECT_EQ(manager->SelectedLevel, 7);
    EXPECT_EQ(s.record->Cash, 33);
    // Still 1 after two loads of the scene: the reload does not look for a saved game again.
    EXPECT_EQ(s.scenario->log().count("No Saved Data Found"), 1);
    EXPECT_EQ(s.scenario->world().findComponents<AudioClipsSource>().size(), 1u);
}

} // namespace
} // namespace crater
