#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The standard easing curves (Robert Penner's equations).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (clamped; NaN counts as 0). Exactly 0 at 0 and exactly 1 at 1 for every
// curve; Back and Elastic overshoot in between.
float evaluate(Ease ease, float t);

// Names are the enumerator names ("OutQuad"), matched exactly.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

} // namespace engine
