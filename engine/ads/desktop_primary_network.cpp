/*
 * Plays the part of an ad network on the desktop. Initialisation and full-screen loads become
 * pending entries with a due time on the world's real clock, and update, called once a frame, runs
 * the answers that have come due. A load's answer decides whether an ad comes back and, if so,
 * gives it a DesktopAdHandle. Showing that ad puts an overlay on the shared AdScreen, whose
 * callbacks raise the ad's events.
 */
#include "engine/ads/desktop_primary_network.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {
namespace {

std::string titleOf(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "Test interstitial";
    case AdFormat::Rewarded:
        return "Test rewarded video";
    case AdFormat::AppOpen:
        return "Test app-open ad";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn about a
    // format added without a title.
    return "Test ad";
}

// One loaded desktop ad: shown once, as an overlay.
class DesktopAdHandle : public FullScreenAdHandle {
  public:
    DesktopAdHandle(std::shared_ptr<AdScreen> screen, AdFormat format, std::string info)
        : screen_(std::move(screen)), format_(format), info_(std::move(info)) {}

    bool canShow() const override { return !shown_ && !destroyed_; }
    void destroy() override { destroyed_ = true; }
    std::string responseInfo() const override { return info_; }

    void show(const std::shared_ptr<FullScreenAd>& ad,
              std::function<void(const RewardEarned&)> onReward) override {
        if (!canShow()) {
            ad->onShowFailed.raise(AdError{AdErrorKind::NotLoaded, "this ad was shown or destroyed before"});
            return;
        }
        // Ads never stack: a real network refuses the same way.
        if (screen_->hasOverlay()) {
            ad->onShowFailed.raise(AdError{AdErrorKind::Internal, "another ad is on screen"});
            return;
        }
        // Set after both refusals, so an ad turned away because another was up can still be shown
        // later, and before the events, so a listener cannot show this one twice.
        shown_ = true;
        // The overlay keeps these callbacks, so they hold the ad weakly: an ad dropped by its
        // owner can be freed while its overlay is up, and later presses then raise nothing.
        std::weak_ptr<FullScreenAd> weak = ad;
        AdOverlay::Callbacks callbacks;
        callbacks.onPress = [weak] {
            if (auto a = weak.lock()) a->onClicked.raise();
        };
        // onReward is copied in, so it is called even if the ad object has gone by then. When it
        // is empty, onEarned stays empty too, which AdOverlay checks for.
        if (onReward) callbacks.onEarned = [onReward] { onReward(RewardEarned{}); };
        callbacks.onClose = [weak](bool) {
            if (auto a = weak.lock()) a->onClosed.raise();
        };
        // Only rewarded ads count down, from 5 s; 0 makes the overlay count as watched from the
        // start.
        float countdown = format_ == AdFormat::Rewarded ? AdSettings::kRewardedSeconds : 0.0f;
        screen_->showOverlay(titleOf(format_), countdown, std::move(callbacks));
        // Raised once the overlay is up, so a listener that tries to show another ad is refused by
        // the hasOverlay check.
        ad->onOpened.raise();
        ad->onImpression.raise();
        ad->onPaid.raise(0, "USD");
    }

  private:
    std::shared_ptr<AdScreen> screen_;
    AdFormat format_;
    std::string info_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// A strip that appears when its load completes, unless it was hidden or destroyed meanwhile.
class DesktopBannerHandle : public BannerHandle {
  public:
    DesktopBannerHandle(std::shared_ptr<AdScreen> screen, std::string label, AdSize size, AdPosition position)
        : screen_(std::move(screen)), label_(std::move(label)), size_(size), position_(position) {}
    // BannerView's destructor does not call destroy, so the strip is removed here. After an
    // earlier destroy the Ref is empty and this does nothing.
    ~DesktopBannerHandle() override { destroy(); }

    void load() override {
        // The first load makes the strip; later ones find it through the Ref and only switch it
        // on. If its object has gone, a new one is made.
        if (!strip_.get()) strip_ = screen_->makeBanner(label_, size_, position_);
        if (Object* s = strip_.get()) s->setActive(true);
    }
    void show() override {
        // Before the first load there is no strip, so showing does nothing and is not remembered.
        if (Object* s = strip_.get()) s->setActive(true);
    }
    void hide() override {
        if (Object* s = strip_.get()) s->setActive(false);
    }
    void destroy() override {
        if (Object* s = strip_.get()) s->destroy();
        strip_.reset();
    }

  private:
    std::shared_ptr<AdScreen> screen_;
    std::string label_;
    AdSize size_;
    AdPosition position_;
    Ref<Object> strip_;
};

} // namespace

DesktopPrimaryNetwork::DesktopPrimaryNetwork(World& world, std::shared_ptr<AdScreen> screen,
                                             AdNetworkSettings settings)
    : world_(world), settings_(std::move(settings)), screen_(std::move(screen)),
      random_(AdSettings::kFillSeed) {}

void DesktopPrimaryNetwork::initialize(std::function<void(const InitStatus&)> done) {
    // Due at once but still queued, so done runs from a later update and never inside this call.
    pending_.push_back({world_.time().realTime(), [done] { done(InitStatus{true, "desktop"}); }});
}

// Decides one load; nullopt means an ad comes back. An empty or failing id returns before random_
// is touched, so it uses up no number of the fill sequence.
std::optional<AdError> DesktopPrimaryNetwork::verdict(const std::string& adUnitId) {
    if (adUnitId.empty()) return AdError{AdErrorKind::BadArgument, "the ad unit id is empty"};
    if (std::find(settings_.failing.begin(), settings_.failing.end(), adUnitId) != settings_.failing.end())
        return AdError{AdErrorKind::Internal, "loads of " + adUnitId + " are set to fail"};
    // Draws lie in [0, 1), so a fill of 1 lets loads through and 0 lets none. At 0.5, a draw of
    // 0.73 brings no ad.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= settings_.fill)
        return AdError{AdErrorKind::Network, "no ad came back for " + adUnitId};
    return std::nullopt;
}

template <class Ad>
void DesktopPrimaryNetwork::queueLoad(AdFormat format, const std::string& adUnitId, AdLoadCallback<Ad> done) {
    // The verdict falls when the answer runs, not when the load is requested. done gets either an
    // ad and no error, or null and the error.
    auto answer = [this, format, adUnitId, done] {
        if (auto error = verdict(adUnitId)) {
            done(nullptr, error);
            return;
        }
        // Only loads that bring an ad are counted: with served_ at 3, the next reads "desktop
        // Rewarded #4 for unit-a".
        std::string info = "desktop " + std::string(toString(format)) + " #" + std::to_string(++served_) +
                           " for " + adUnitId;
        done(std::make_shared<Ad>(adUnitId, std::make_unique<DesktopAdHandle>(screen_, format, info)),
             std::nullopt);
    };
    pending_.push_back({world_.time().realTime() + settings_.delay, std::move(answer)});
}

void DesktopPrimaryNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest&,
                                             AdLoadCallback<InterstitialAd> done) {
    queueLoad<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(done));
}

void DesktopPrimaryNetwork::loadRewarded(const std::string& adUnitId, const AdRequest&,
                                         AdLoadCallback<RewardedAd> done) {
    queueLoad<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(done));
}

void DesktopPrimaryNetwork::loadAppOpen(const std::string& adUnitId, const AdRequest&,
                                        AdLoadCallback<AppOpenAd> done) {
    queueLoad<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(done));
}

// Nothing is drawn yet: the strip is made when load is called on the view. Banners skip verdict,
// so fill and the failing ids do not affect them.
std::shared_ptr<BannerView> DesktopPrimaryNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                                AdPosition position) {
    std::string label = "Test banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
    return std::make_shared<BannerView>(
        adUnitId, size, position, std::make_unique<DesktopBannerHandle>(screen_, label, size, position));
}

void DesktopPrimaryNetwork::update(World& world) {
    double now = world.time().realTime();
    // Answers may queue new loads: take the due ones out first.
    std::vector<Pending> due;
    // Waiting entries move to the front and both groups keep their order, so answers run in the
    // order requested. With due times 3, 1, 2 and now = 2, the entry for 3 stays and those for 1
    // and 2 are taken out.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Pending& p) { return p.due > now; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    // A request made by one of these answers waits for a later update, even if it is due at once.
    for (auto& p : due)
        p.answer();
}

} // namespace engine
