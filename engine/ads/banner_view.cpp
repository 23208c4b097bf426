/*
 * Passes a banner's calls on to its network handle until destroy, after which load, show and hide
 * do nothing.
 */
#include "engine/ads/banner_view.h"

namespace engine {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position,
                       std::unique_ptr<BannerHandle> handle)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), handle_(std::move(handle)) {}

// Dropping a view releases its strip with the handle.
BannerView::~BannerView() = default;

void BannerView::load(const AdRequest&) {
    if (!destroyed_) handle_->load();
}

void BannerView::show() {
    if (!destroyed_) handle_->show();
}

void BannerView::hide() {
    if (!destroyed_) handle_->hide();
}

void BannerView::destroy() {
    if (destroyed_) return;
    // Set before the handle is told, so a repeated destroy stops at the check above.
    destroyed_ = true;
    handle_->destroy();
}

} // namespace engine
