/*
 * Forwards an ad's operations to its network handle, tolerating a missing handle and refusing to
 * show once destroyed through canShow.
 */
#include "engine/ads/full_screen_ad.h"

namespace engine {

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, std::unique_ptr<FullScreenAdHandle> handle)
    : format_(format), adUnitId_(std::move(adUnitId)), handle_(std::move(handle)) {}

bool FullScreenAd::canShow() const {
    return !destroyed_ && handle_ && handle_->canShow();
}

void FullScreenAd::destroy() {
    if (destroyed_) return;
    // Set before the handle is called, so a nested or repeated destroy does not reach the handle
    // twice.
    destroyed_ = true;
    if (handle_) handle_->destroy();
}

std::string FullScreenAd::responseInfo() const {
    return handle_ ? handle_->responseInfo() : std::string();
}

void FullScreenAd::showWith(std::function<void(const RewardEarned&)> onReward) {
    if (!handle_) return;
    // A listener may drop the last outside reference while the show runs.
    auto self = shared_from_this();
    handle_->show(self, std::move(onReward));
}

} // namespace engine
