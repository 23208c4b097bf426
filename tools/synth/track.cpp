/*
 * Mixes sounds into a buffer of fixed length, then scales or fades it in place. Order matters: a
 * fade applied after normalize can pull the peak below the requested level.
 */
#include "tools/synth/track.h"

#include <algorithm>
#include <cmath>

namespace synth {

Track::Track(double seconds, bool loop) : mix_(samplesFor(seconds), 0.0f), loop_(loop) {}

void Track::add(double atSeconds, const Signal& sound, float gain) {
    const std::size_t n = mix_.size();
    if (n == 0) return;
    const std::size_t start = samplesFor(atSeconds);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const std::size_t at = start + i;
        // A one-shot drops the rest here; a 100-sample loop puts sample 105 at 5.
        if (at >= n && !loop_) return;
        mix_[at % n] += sound[i] * gain;
    }
}

void Track::normalize(float peak) {
    float top = 0;
    for (float s : mix_)
        top = std::max(top, std::abs(s));
    // Silence has no peak, and dividing by it would fill the buffer with NaN.
    if (top <= 0) return;
    for (float& s : mix_)
        s *= peak / top;
}

void Track::fadeIn(double seconds) {
    const std::size_t n = std::min(mix_.size(), samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i)
        mix_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Track::fadeOut(double seconds) {
    const std::size_t n = std::min(mix_.size(), samplesFor(seconds));
    const std::size_t from = mix_.size() - n;
    // The last sample keeps 1/n: four samples get gains 1, 0.75, 0.5 and 0.25.
    for (std::size_t i = 0; i < n; ++i)
        mix_[from + i] *= static_cast<float>(n - i) / static_cast<float>(n);
}

} // namespace synth
