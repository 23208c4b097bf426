#pragma once

#include "engine/ads/primary_ad_network.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scriptable primary network for tests: it records every call, keeps loads pending until the
// test answers them, and hands out ads whose events the test raises.
class FakePrimaryNetwork : public PrimaryAdNetwork {
  public:
    struct PendingLoad {
        AdFormat format;
        std::string adUnitId;
    };

    void initialize(std::function<void(const InitStatus&)> done) override;
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> done) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> done) override;
    void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;

    // "initialize", "load <format> <id>", "show <format> <id>", "destroy <format> <id>",
    // "banner <id> <w>x<h> <position>", "banner load|show|hide|destroy <id>".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    int count(const std::string& call) const;

    // Runs the initialisation callback (false when initialize was not called).
    bool completeInitialize(InitStatus status = {});
    const std::vector<PendingLoad>& pending() const { return pendingInfo_; }
    // Answers pending load `index` with an ad (returned) or with no ad and the error.
    std::shared_ptr<FullScreenAd> succeed(std::size_t index, std::string responseInfo = "fake response");
    void fail(std::size_t index, std::optional<AdError> error);
    // Answers every load pending now with an ad.
    void succeedAll();

    // Every ad handed out, oldest first.
    const std::vector<std::shared_ptr<FullScreenAd>>& ads() const { return ads_; }
    std::shared_ptr<FullScreenAd> lastAd(AdFormat format) const;
    // Makes an ad's can-show test answer no (or yes again).
    void setCanShow(const FullScreenAd& ad, bool canShow);
    // Reports the reward of the rewarded ad shown last (false when none was shown with a callback).
    bool earnReward();

  private:
    class Handle;
    class Banner;
    using Answer = std::function<void(bool withAd, std::string info, std::optional<AdError> error)>;
    template <class Ad> void queue(AdFormat format, const std::string& adUnitId, AdLoadCallback<Ad> done);
    std::pair<Answer, PendingLoad> take(std::size_t index);
    bool isBlocked(const FullScreenAd* ad) const;

    std::vector<std::string> calls_;
    std::function<void(const InitStatus&)> init_;
    std::vector<Answer> pendingAnswers_;
    std::vector<PendingLoad> pendingInfo_;
    std::vector<std::shared_ptr<FullScreenAd>> ads_;
    std::vector<const FullScreenAd*> blocked_;
    std::function<void(const RewardEarned&)> reward_;
};

} // namespace engine
