#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a primary-network request carries; the game always sends an empty one.
struct AdRequest {};

// A primary-network failure as the network words it.
struct AdError {
    int code = 0;
    std::string message;
};

// What the primary network's initialisation reports.
struct InitStatus {
    bool ready = true;
    std::string description;
};

// What a rewarded ad hands out once the viewer has earned it.
struct Reward {
    std::string type = "reward";
    double amount = 1.0;
};

// Banner sizes in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view toString(AdPosition position);

enum class AdFormat { Interstitial, Rewarded, AppOpen };
std::string_view toString(AdFormat format);

// The secondary network's error kinds and show outcomes.
enum class SecondaryInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
enum class ShowCompletion { Skipped, Completed, Unknown };

std::string_view toString(SecondaryInitError error);
std::string_view toString(SecondaryLoadError error);
std::string_view toString(SecondaryShowError error);
std::string_view toString(ShowCompletion state);

} // namespace engine
