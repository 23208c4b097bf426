#pragma once

#include "engine/ads/ad_types.h"

#include <memory>
#include <string>

namespace engine {

// A network's side of one banner.
class BannerHandle {
  public:
    virtual ~BannerHandle() = default;
    virtual void load() = 0; // shows the banner once it has loaded
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

// A primary-network banner strip at a fixed place on screen; it appears when it has loaded.
class BannerView {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position, std::unique_ptr<BannerHandle> handle);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isDestroyed() const { return destroyed_; }

    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();

  private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::unique_ptr<BannerHandle> handle_;
    bool destroyed_ = false;
};

} // namespace engine
