#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/core/game_data.h"
#include "game/startup/remote_data.h"

#include <memory>
#include <string>

namespace crater {

// Downloads the remote configuration once per start and copies its ad switches, ad ids and links
// into the game record, then saves the record. Nothing waits for it; a fetch still running when the
// component goes (the splash has ended) is abandoned with a warning.
class ServerCalling : public engine::Component {
  public:
    bool MenuAd = false;
    bool LevelAd = false;
    bool CompAd = false;
    bool FailAd = false;
    bool HomeAd = false;
    bool PauseAd = false;
    bool RestartAd = false;
    bool BannerAd = false;
    bool AppOpenAd = false;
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
    std::string JsonURL;
    std::shared_ptr<GameData> GData;

    // The fetch, as a timed sequence of this component.
    void GetData(std::string url);

    // How long the fetch may take before it counts as a network failure.
    static constexpr long kTimeoutMs = 15000;

  protected:
    void onFirstFrame() override;
    void onRemove() override;

  private:
    engine::Sequence fetch(std::string url);
    void apply(const Data& data);
    void applySwitches(const Data& data);
    void applyTexts(const Data& data);

    bool fetching_ = false;
};

} // namespace crater
