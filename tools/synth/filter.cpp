/*
 * Runs a biquad filter: design turns kind, cutoff and q into coefficients, and process applies
 * them to one sample using the last two inputs and outputs. A cutoff change replaces the
 * coefficients but keeps that history, so sweeps carry on smoothly.
 */
#include "tools/synth/filter.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/signal.h"

namespace synth {

Filter::Filter(Kind kind, double cutoffHz, double q) : kind_(kind), cutoff_(cutoffHz), q_(q) {
    design();
}

void Filter::setCutoff(double hz) {
    if (hz == cutoff_) return;
    cutoff_ = hz;
    design();
}

void Filter::design() {
    // Keeps the design frequency above zero and below half the sample rate.
    const double f = std::clamp(cutoff_, 10.0, kSampleRate * 0.45);
    const double w = 2 * kPi * f / kSampleRate;
    const double alpha = std::sin(w) / (2 * q_);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (kind_) {
    case Kind::LowPass:
        b0_ = (1 - c) / 2;
        b1_ = 1 - c;
        b2_ = (1 - c) / 2;
        break;
    case Kind::HighPass:
        b0_ = (1 + c) / 2;
        b1_ = -(1 + c);
        b2_ = (1 + c) / 2;
        break;
    case Kind::BandPass:
        b0_ = alpha;
        b1_ = 0;
        b2_ = -alpha;
        break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Filter::process(float in) {
    const double y = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or it would be overwritten.
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

} // namespace synth
