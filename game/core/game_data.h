#pragma once

#include "engine/data/content_folders.h"

#include <optional>
#include <string>

namespace engine {
class AssetStore;
}

namespace crater {

// The one record of the player's progress and the game's own configuration. A shared asset: every
// holder points at the same instance, so a change by one is seen by all. Start values come from
// each game's data/GameData.json.
struct GameData {
    int LevelCompleted = 0;
    int LevelMode2 = 0;
    int TotalScores = 0;
    int Cash = 0;
    int Coins = 0;
    std::optional<std::string> PlayerName;
    bool SetPlayerName = false;
    bool HasLookPin = false;
    float MouseSensitivity = 0.0f;
    float Music = 0.0f;
    float Sounds = 0.0f;
    bool MenuAd = false;
    bool LevelAd = false;
    bool CompAd = false;
    bool FailAd = false;
    bool HomeAd = false;
    bool PauseAd = false;
    bool RestartAd = false;
    bool BannerAd = false;
    bool AppOpenAd = false;
    std::optional<std::string> AppID;
    std::optional<std::string> AppOpen;
    std::optional<std::string> Banner;
    std::optional<std::string> BigBan;
    std::optional<std::string> Inter1;
    std::optional<std::string> Inter2;
    std::optional<std::string> Inter3;
    std::optional<std::string> Reward;
    std::optional<std::string> SecondaryID;
    std::optional<std::string> RateUs;
    std::optional<std::string> MoreGames;

    // The record object's own name and visibility flags, saved after the fields.
    std::string name = "GameData";
    int hideFlags = 0;
};

// Asset id under which the shipped record is loaded.
inline constexpr const char* kGameDataAssetId = "GameData";

// Loads the asset "GameData" from data/GameData.json of the first content folder that has one. A missing or
// unreadable file is logged and gives a record of zero values, so the game still runs.
void addGameDataLoader(engine::AssetStore& assets, const engine::ContentFolders& content);

} // namespace crater
