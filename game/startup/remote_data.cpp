/*
 * Turns the configuration text into a record in two stages: the engine's parser checks the text
 * against its limits, then one loop over a table of keys and member pointers copies the values.
 */
#include "game/startup/remote_data.h"

#include "engine/prefs/json_text.h"

#include <utility>

namespace crater {

std::optional<Data> Data::fromJson(std::string_view text, std::string& error) {
    auto json = engine::parseJson(text, engine::JsonLimits{kMaxBytes, 16}, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    Data data;
    // A key is read only if it has a row here; a field added to Data without one stays empty.
    static const std::pair<const char*, std::string Data::*> kFields[] = {
        {"Name", &Data::Name},
        {"MenuAd", &Data::MenuAd},
        {"LevelAd", &Data::LevelAd},
        {"CompAd", &Data::CompAd},
        {"FailAd", &Data::FailAd},
        {"HomeAd", &Data::HomeAd},
        {"PauseAd", &Data::PauseAd},
        {"RestartAd", &Data::RestartAd},
        {"BannerAd", &Data::BannerAd},
        {"AppOpenAd", &Data::AppOpenAd},
        {"AppID", &Data::AppID},
        {"AppOpen", &Data::AppOpen},
        {"Banner", &Data::Banner},
        {"BigBan", &Data::BigBan},
        {"Inter1", &Data::Inter1},
        {"Inter2", &Data::Inter2},
        {"Inter3", &Data::Inter3},
        {"Reward", &Data::Reward},
        {"SecondaryID", &Data::SecondaryID},
        {"RateUs", &Data::RateUs},
        {"MoreGames", &Data::MoreGames},
    };
    for (const auto& [key, field] : kFields) {
        auto it = json->find(key);
        // Only texts are taken: a document with BannerAd as the JSON value true, not the text
        // "true", leaves the field empty, and ServerCalling then sets that switch to off.
        if (it != json->end() && it->is_string()) data.*field = it->get<std::string>();
    }
    return data;
}

} // namespace crater
