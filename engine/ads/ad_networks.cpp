/*
 * Ties a world to one pair of ad networks, held in an AdNetworks system. adsOf returns that system
 * or builds the desktop pair on first use, while installAdNetworks supplies a chosen pair. From
 * then on lateFrame updates the primary network and then the secondary.
 */
#include "engine/ads/ad_networks.h"

#include "engine/ads/desktop_primary_network.h"
#include "engine/ads/desktop_secondary_network.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"

#include <filesystem>

namespace engine {

void AdNetworks::replace(std::shared_ptr<PrimaryAdNetwork> primary,
                         std::shared_ptr<SecondaryAdNetwork> secondary) {
    primary_ = std::move(primary);
    secondary_ = std::move(secondary);
}

void AdNetworks::lateFrame(World& world) {
    primary_->update(world);
    secondary_->update(world);
}

void installAdNetworks(World& world, std::shared_ptr<PrimaryAdNetwork> primary,
                       std::shared_ptr<SecondaryAdNetwork> secondary) {
    // Swapping the pair inside the existing system keeps references from an earlier adsOf call
    // valid; those taken from primary() or secondary() do not follow the swap.
    if (auto* existing = world.system<AdNetworks>()) {
        existing->replace(std::move(primary), std::move(secondary));
        return;
    }
    world.addSystem(std::make_shared<AdNetworks>(std::move(primary), std::move(secondary)));
}

AdNetworks& adsOf(World& world) {
    if (auto* existing = world.system<AdNetworks>()) return *existing;
    std::string folder = std::filesystem::path(prefsOf(world).path()).parent_path().string();
    // A bare file name has no parent folder, so ads.json is then sought in the current directory.
    AdSettings settings = AdSettings::load(folder.empty() ? "." : folder);
    // One screen for both: each network sees the other's ad on it.
    auto screen = std::make_shared<AdScreen>(world);
    return world.addSystem(
        std::make_shared<AdNetworks>(std::make_shared<DesktopPrimaryNetwork>(world, screen, settings.primary),
                                     std::make_shared<DesktopSecondaryNetwork>(
                                         world, screen, settings.secondary, settings.secondaryInitError)));
}

} // namespace engine
