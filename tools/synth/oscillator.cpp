/*
 * Turns a running phase, counted in cycles, into samples of the basic waveforms.
 */
#include "tools/synth/oscillator.h"

#include <cmath>

#include "tools/synth/signal.h"

namespace synth {

float waveAt(Wave wave, double phase) {
    // Taking the fraction lets callers pass phases beyond one cycle: 2.25 and -0.75 both read
    // 0.25.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(2 * kPi * p));
    case Wave::Triangle:
        return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw:
        return static_cast<float>(2 * p - 1);
    case Wave::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    }
    return 0.0f;
}

float Oscillator::next(double hz) {
    const float v = waveAt(wave_, phase_);
    // 440 Hz advances the phase by about 0.00998 cycles.
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return v;
}

} // namespace synth
