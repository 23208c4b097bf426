#pragma once

#include "tools/synth/signal.h"

namespace synth {

// Every clip of the game sounds about this loud (-16 dBFS RMS), none above this peak.
inline constexpr double kClipRms = 0.158;
inline constexpr float kClipPeak = 0.97f;

// Loudness of the part of a clip that sounds: the RMS over its 50 ms windows that come within 20 dB of
// its loudest window, so a short click and a long loop are measured alike.
double activeRms(const Signal& signal);

// Scales the clip so its active RMS is `targetRms`, as far as its peak stays at or below `peakLimit`.
void matchLoudness(Signal& signal, double targetRms, float peakLimit);

} // namespace synth
