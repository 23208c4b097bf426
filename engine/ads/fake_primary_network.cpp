/*
 * Stands in for a network whose answers are given by hand. A load is logged and stored as a
 * closure; succeed or fail takes that closure out and runs it, and on success it builds the ad,
 * records it and calls the loader back. The ads' handles and the banners write to the same call
 * log, so it shows the order of events across all of them. Handles and banners refer back to this
 * object, which must outlive any use of them.
 */
#include "engine/ads/fake_primary_network.h"

#include <algorithm>

namespace engine {

class FakePrimaryNetwork::Handle : public FullScreenAdHandle {
  public:
    Handle(FakePrimaryNetwork& network, AdFormat format, std::string adUnitId, std::string info)
        : network_(network), format_(format), adUnitId_(std::move(adUnitId)), info_(std::move(info)) {}

    // An ad can be shown once; after that this stays false, whatever setCanShow says.
    bool canShow() const override { return !shown_ && !network_.isBlocked(self_); }
    void show(const std::shared_ptr<FullScreenAd>&,
              std::function<void(const RewardEarned&)> onReward) override {
        network_.calls_.push_back("show " + label());
        shown_ = true;
        // A show without a reward callback leaves an earlier ad's callback in place, so earnReward
        // can still pay that one.
        if (onReward) network_.reward_ = std::move(onReward);
    }
    void destroy() override { network_.calls_.push_back("destroy " + label()); }
    std::string responseInfo() const override { return info_; }
    // The ad takes its handle at construction, so its address is known only afterwards. The
    // pointer is non-owning, since the ad owns this handle.
    void bind(const FullScreenAd* ad) { self_ = ad; }

  private:
    std::string label() const { return std::string(toString(format_)) + " " + adUnitId_; }

    FakePrimaryNetwork& network_;
    AdFormat format_;
    std::string adUnitId_;
    std::string info_;
    bool shown_ = false;
    const FullScreenAd* self_ = nullptr;
};

class FakePrimaryNetwork::Banner : public BannerHandle {
  public:
    Banner(std::vector<std::string>& calls, std::string adUnitId)
        : calls_(calls), adUnitId_(std::move(adUnitId)) {}
    void load() override { calls_.push_back("banner load " + adUnitId_); }
    void show() override { calls_.push_back("banner show " + adUnitId_); }
    void hide() override { calls_.push_back("banner hide " + adUnitId_); }
    void destroy() override { calls_.push_back("banner destroy " + adUnitId_); }

  private:
    // Refers to the network's own log, so clearing that log also clears the banner entries.
    std::vector<std::string>& calls_;
    std::string adUnitId_;
};

int FakePrimaryNetwork::count(const std::string& call) const {
    // Matches whole entries: "banner show" does not count "banner show x".
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void FakePrimaryNetwork::initialize(std::function<void(const InitStatus&)> done) {
    calls_.push_back("initialize");
    init_ = std::move(done);
}

bool FakePrimaryNetwork::completeInitialize(InitStatus status) {
    if (!init_) return false;
    auto done = std::move(init_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. Doing this
    // before the call lets the callback initialise again without its new callback being lost.
    init_ = nullptr;
    done(status);
    return true;
}

template <class Ad>
void FakePrimaryNetwork::queue(AdFormat format, const std::string& adUnitId, AdLoadCallback<Ad> done) {
    calls_.push_back("load " + std::string(toString(format)) + " " + adUnitId);
    // The info and answer vectors grow and shrink together, so one index names the same load in
    // both.
    pendingInfo_.push_back({format, adUnitId});
    pendingAnswers_.push_back(
        [this, format, adUnitId, done](bool withAd, std::string info, std::optional<AdError> error) {
            if (!withAd) {
                done(nullptr, std::move(error));
                return;
            }
            auto handle = std::make_unique<Handle>(*this, format, adUnitId, std::move(info));
            // The reference stays valid after the move below, because moving the unique_ptr does
            // not move the handle itself.
            Handle& h = *handle;
            auto ad = std::make_shared<Ad>(adUnitId, std::move(handle));
            h.bind(ad.get());
            // Recorded before the callback runs, so the callback can already find the ad through
            // lastAd. This reference also keeps the ad alive after the loader drops it.
            ads_.push_back(ad);
            done(ad, std::move(error));
        });
}

void FakePrimaryNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest&,
                                          AdLoadCallback<InterstitialAd> done) {
    queue<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(done));
}

void FakePrimaryNetwork::loadRewarded(const std::string& adUnitId, const AdRequest&,
                                      AdLoadCallback<RewardedAd> done) {
    queue<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(done));
}

void FakePrimaryNetwork::loadAppOpen(const std::string& adUnitId, const AdRequest&,
                                     AdLoadCallback<AppOpenAd> done) {
    queue<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(done));
}

std::shared_ptr<BannerView> FakePrimaryNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
    calls_.push_back("banner " + adUnitId + " " + std::to_string(size.width) + "x" +
                     std::to_string(size.height) + " " + std::string(toString(position)));
    return std::make_shared<BannerView>(adUnitId, size, position, std::make_unique<Banner>(calls_, adUnitId));
}

std::pair<FakePrimaryNetwork::Answer, FakePrimaryNetwork::PendingLoad>
FakePrimaryNetwork::take(std::size_t index) {
    // An index out of range yields an empty answer, which succeed and fail check before calling.
    if (index >= pendingAnswers_.size()) return {};
    auto answer = std::move(pendingAnswers_[index]);
    auto info = pendingInfo_[index];
    // The entry is removed before its answer runs, since the answer may queue loads and reallocate
    // these vectors. Later entries move down by one: after taking 0, the old 1 is the new 0.
    pendingAnswers_.erase(pendingAnswers_.begin() + static_cast<std::ptrdiff_t>(index));
    pendingInfo_.erase(pendingInfo_.begin() + static_cast<std::ptrdiff_t>(index));
    return {std::move(answer), std::move(info)};
}

std::shared_ptr<FullScreenAd> FakePrimaryNetwork::succeed(std::size_t index, std::string responseInfo) {
    auto [answer, info] = take(index);
    if (!answer) return nullptr;
    answer(true, std::move(responseInfo), std::nullopt);
    return ads_.back();
}

void FakePrimaryNetwork::fail(std::size_t index, std::optional<AdError> error) {
    auto [answer, info] = take(index);
    if (answer) answer(false, {}, std::move(error));
}

void FakePrimaryNetwork::succeedAll() {
    // Answers may queue new loads; those stay pending.
    std::size_t now = pendingAnswers_.size();
    // Index 0 is right in each round because the front entry has just been removed. With three
    // pending, the old 0, 1 and 2 are answered in order, and loads queued meanwhile go to the
    // back.
    for (std::size_t i = 0; i < now; ++i)
        succeed(0);
}

std::shared_ptr<FullScreenAd> FakePrimaryNetwork::lastAd(AdFormat format) const {
    // Searches from the newest ad back; destroyed ads count too, and null means none of this
    // format was handed out.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if ((*it)->format() == format) return *it;
    return nullptr;
}

void FakePrimaryNetwork::setCanShow(const FullScreenAd& ad, bool canShow) {
    // Removing the address first keeps it listed at most once, so a single call with true is
    // enough to unblock the ad.
    std::erase(blocked_, &ad);
    if (!canShow) blocked_.push_back(&ad);
}

bool FakePrimaryNetwork::isBlocked(const FullScreenAd* ad) const {
    return std::find(blocked_.begin(), blocked_.end(), ad) != blocked_.end();
}

bool FakePrimaryNetwork::earnReward() {
    if (!reward_) return false;
    // Taken out before the call, so one show pays at most once and a callback set by a show inside
    // the reward handler is kept.
    auto reward = std::move(reward_);
    reward_ = nullptr;
    reward(RewardEarned{});
    return true;
}

} // namespace engine
