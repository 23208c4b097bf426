#pragma once

#include "engine/ads/primary_ad_network.h"
#include "engine/ads/secondary_ad_network.h"
#include "engine/core/system.h"

#include <memory>

namespace engine {

class World;

// The world's two ad networks, stepped once per frame.
class AdNetworks : public System {
  public:
    AdNetworks(std::shared_ptr<PrimaryAdNetwork> primary, std::shared_ptr<SecondaryAdNetwork> secondary)
        : primary_(std::move(primary)), secondary_(std::move(secondary)) {}

    PrimaryAdNetwork& primary() { return *primary_; }
    SecondaryAdNetwork& secondary() { return *secondary_; }
    void replace(std::shared_ptr<PrimaryAdNetwork> primary, std::shared_ptr<SecondaryAdNetwork> secondary);

    void lateFrame(World& world) override;

  private:
    std::shared_ptr<PrimaryAdNetwork> primary_;
    std::shared_ptr<SecondaryAdNetwork> secondary_;
};

// Chooses the networks of a world: tests and the app install theirs before the first ad call;
// otherwise the desktop networks are made, set up by ads.json in the preference store's folder.
void installAdNetworks(World& world, std::shared_ptr<PrimaryAdNetwork> primary,
                       std::shared_ptr<SecondaryAdNetwork> secondary);
AdNetworks& adsOf(World& world);

} // namespace engine
