/*
 * Computes loudness curves as pure functions of time, so a note can be sampled at any moment
 * without stored state.
 */
#include "tools/synth/envelope.h"

#include <cmath>

namespace synth {

namespace {

double held(double t, double attack, double decayTime, double sustain) {
    if (t < attack) return t / attack;
    if (t < attack + decayTime) return 1 - (1 - sustain) * (t - attack) / decayTime;
    return sustain;
}

} // namespace

float Envelope::at(double t, double heldFor) const {
    if (t < 0) return 0;
    if (t < heldFor) return static_cast<float>(held(t, attack_, decay_, sustain_));
    // Releases from the level reached, not from sustain: with a 0.35 s attack, a note held 0.175 s
    // fades from 0.5.
    const double level = held(heldFor, attack_, decay_, sustain_);
    const double r = t - heldFor;
    if (r >= release_) return 0;
    return static_cast<float>(level * (1 - r / release_));
}

float decay(double t, double tau) {
    return static_cast<float>(std::exp(-t / tau));
}

} // namespace synth
