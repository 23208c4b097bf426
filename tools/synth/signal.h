/*
 * Holds the sample buffer type, sample rate and unit conversions.
 */
#pragma once

#include <cmath>
#include <vector>

namespace synth {

using Signal = std::vector<float>;

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

inline std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880.
inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace synth
