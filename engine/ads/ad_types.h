#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a primary-network request carries; the game always sends an empty one.
struct AdRequest {};

// Why a network brought no ad or could not show one; both networks use this one set.
enum class AdErrorKind { Internal, BadArgument, NotLoaded, Network };
std::string_view toString(AdErrorKind kind);

// A primary-network failure: its kind and a sentence for the console.
struct AdError {
    AdErrorKind kind = AdErrorKind::Internal;
    std::string message;
};

// What the primary network's initialisation reports.
struct InitStatus {
    bool ready = true;
    std::string description;
};

// What a rewarded ad hands out once the viewer has earned it.
struct RewardEarned {
    std::string label = "reward";
    int units = 1;
};

// Banner sizes in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

// The two places the game puts banners.
enum class AdPosition { Bottom, TopLeft };
std::string_view toString(AdPosition position);

enum class AdFormat { Interstitial, Rewarded, AppOpen };
std::string_view toString(AdFormat format);

// How a secondary-network show ended.
enum class ShowCompletion { Skipped, Completed, Undetermined };
std::string_view toString(ShowCompletion state);

} // namespace engine
