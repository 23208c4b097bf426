#include "engine/ads/ad_types.h"

#include <array>

namespace engine {
namespace {

template <class E, std::size_t N>
std::string_view nameOf(E value, const std::array<std::string_view, N>& names) {
    auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("Unknown");
}

} // namespace

std::string_view toString(AdPosition position) {
    static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                           "BottomLeft", "BottomRight", "Center"};
    return nameOf(position, names);
}

std::string_view toString(AdFormat format) {
    static constexpr std::array<std::string_view, 3> names{"Interstitial", "Rewarded", "AppOpen"};
    return nameOf(format, names);
}

std::string_view toString(SecondaryInitError error) {
    static constexpr std::array<std::string_view, 4> names{"UNKNOWN", "INTERNAL_ERROR", "INVALID_ARGUMENT",
                                                           "AD_BLOCKER_DETECTED"};
    return nameOf(error, names);
}

std::string_view toString(SecondaryLoadError error) {
    static constexpr std::array<std::string_view, 6> names{
        "UNKNOWN", "INITIALIZE_FAILED", "INTERNAL_ERROR", "INVALID_ARGUMENT", "NO_FILL", "TIMEOUT"};
    return nameOf(error, names);
}

std::string_view toString(SecondaryShowError error) {
    static constexpr std::array<std::string_view, 9> names{
        "UNKNOWN",          "NOT_INITIALIZED", "NOT_READY",       "VIDEO_PLAYER_ERROR",
        "INVALID_ARGUMENT", "NO_CONNECTION",   "ALREADY_SHOWING", "INTERNAL_ERROR",
        "TIMEOUT"};
    return nameOf(error, names);
}

std::string_view toString(ShowCompletion state) {
    static constexpr std::array<std::string_view, 3> names{"SKIPPED", "COMPLETED", "UNKNOWN"};
    return nameOf(state, names);
}

} // namespace engine
