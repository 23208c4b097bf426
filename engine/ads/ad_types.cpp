/*
 * Gives the ad enums their text: each toString passes nameOf a table and a fallback. The returned
 * views point to string literals, so they stay valid for the whole run.
 */
#include "engine/ads/ad_types.h"

#include <array>

namespace engine {
namespace {

// The enum's value is the index, so a table must list its names in the enum's order. An index past
// the end gives the fallback: 7 with 4 names yields "internal" for an AdErrorKind.
template <class E, std::size_t N>
std::string_view nameOf(E value, const std::array<std::string_view, N>& names, std::string_view fallback) {
    auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : fallback;
}

} // namespace

std::string_view toString(AdErrorKind kind) {
    static constexpr std::array<std::string_view, 4> names{"internal", "bad argument", "not loaded",
                                                           "network"};
    return nameOf(kind, names, "internal");
}

std::string_view toString(AdPosition position) {
    static constexpr std::array<std::string_view, 2> names{"Bottom", "TopLeft"};
    return nameOf(position, names, "Bottom");
}

std::string_view toString(AdFormat format) {
    static constexpr std::array<std::string_view, 3> names{"Interstitial", "Rewarded", "AppOpen"};
    return nameOf(format, names, "Interstitial");
}

std::string_view toString(ShowCompletion state) {
    static constexpr std::array<std::string_view, 3> names{"skipped", "completed", "undetermined"};
    return nameOf(state, names, "undetermined");
}

} // namespace engine
