#pragma once

#include "engine/ads/ad_types.h"

#include <memory>
#include <string>

namespace engine {

class World;

class SecondaryInitListener {
  public:
    virtual ~SecondaryInitListener() = default;
    virtual void initDone() = 0;
    virtual void initFailed(AdErrorKind error, const std::string& message) = 0;
};

class SecondaryLoadListener {
  public:
    virtual ~SecondaryLoadListener() = default;
    virtual void loaded(const std::string& placementId) = 0;
    virtual void loadFailed(const std::string& placementId, AdErrorKind error,
                            const std::string& message) = 0;
};

class SecondaryShowListener {
  public:
    virtual ~SecondaryShowListener() = default;
    virtual void showStarted(const std::string& placementId) = 0;
    virtual void clicked(const std::string& placementId) = 0;
    virtual void showDone(const std::string& placementId, ShowCompletion state) = 0;
    virtual void showFailed(const std::string& placementId, AdErrorKind error,
                            const std::string& message) = 0;
};

// The secondary ad network, addressed by placement ids. Its listeners may be called on any thread;
// the network keeps each listener alive until its callback has been delivered.
class SecondaryAdNetwork {
  public:
    virtual ~SecondaryAdNetwork() = default;

    virtual void initialize(const std::string& gameId, bool testMode,
                            std::shared_ptr<SecondaryInitListener> listener) = 0;
    virtual void load(const std::string& placementId, std::shared_ptr<SecondaryLoadListener> listener) = 0;
    virtual void show(const std::string& placementId, std::shared_ptr<SecondaryShowListener> listener) = 0;

    // Called once per frame by the world's ad service.
    virtual void update(World&) {}
};

} // namespace engine
