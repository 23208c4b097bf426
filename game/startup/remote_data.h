#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crater {

// The remote configuration document: every member a text, keyed by these field names.
struct Data {
    std::string Name;
    std::string MenuAd;
    std::string LevelAd;
    std::string CompAd;
    std::string FailAd;
    std::string HomeAd;
    std::string PauseAd;
    std::string RestartAd;
    std::string BannerAd;
    std::string AppOpenAd;
    std::string AppID;
    std::string AppOpen;
    std::string Banner;
    std::string BigBan;
    std::string Inter1;
    std::string Inter2;
    std::string Inter3;
    std::string Reward;
    std::string SecondaryID;
    std::string RateUs;
    std::string MoreGames;

    // Reads a document: a JSON object whose string members fill the fields of the same names.
    // Members of other kinds (numbers, null, objects) and absent keys leave a field empty; other
    // keys are ignored. Nullopt, with the reason in error, when the text is no JSON object.
    static std::optional<Data> fromJson(std::string_view text, std::string& error);

    static constexpr std::size_t kMaxBytes = 64 * 1024;
};

} // namespace crater
