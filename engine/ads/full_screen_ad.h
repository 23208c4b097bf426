/*
 * Joins the game-facing side of an ad, with its events, to the handle that does the network's
 * work. Derived classes start a show through showWith.
 */
#pragma once

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/full_screen_ad_handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A loaded primary-network ad that covers the screen. Events come on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    // Takes ownership of the handle. The ad itself must be held by a shared_ptr before showWith
    // runs, because that calls shared_from_this.
    FullScreenAd(AdFormat format, std::string adUnitId, std::unique_ptr<FullScreenAdHandle> handle);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    bool canShow() const;
    void destroy();
    // Tells whether destroy was called; the handle is kept, so responseInfo still works
    // afterwards.
    bool isDestroyed() const { return destroyed_; }
    std::string responseInfo() const;

    AdEvent<> onOpened;
    AdEvent<> onClosed;
    AdEvent<const AdError&> onShowFailed;
    AdEvent<std::int64_t, const std::string&> onPaid; // amount in micros, currency code
    AdEvent<> onImpression;
    AdEvent<> onClicked;

  protected:
    void showWith(std::function<void(const RewardEarned&)> onReward);

  private:
    AdFormat format_;
    std::string adUnitId_;
    std::unique_ptr<FullScreenAdHandle> handle_;
    bool destroyed_ = false;
};

} // namespace engine
