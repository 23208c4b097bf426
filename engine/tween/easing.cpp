/*
 * Evaluates easing curves for callers outside the hot loops and converts curves to and from names
 * through one table indexed by enumerator value.
 */
#include "engine/tween/easing.h"

#include "engine/tween/easing_curves.h"

#include <array>

namespace engine {

namespace {

// Must follow the enumerator order exactly, because positions are cast to Ease: index 2 holds
// "OutQuad" and Ease::OutQuad is 2.
constexpr std::array<std::string_view, 28> kNames = {
    "Linear",    "InQuad",    "OutQuad",    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InSine",      "OutSine",   "InOutSine",  "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",     "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce", "InElastic", "OutElastic", "InOutElastic"};

} // namespace

float evaluate(Ease ease, float t) {
    return curves::at(ease, t);
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A value outside the enumerators falls back to "Linear" instead of indexing past the table.
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

} // namespace engine
