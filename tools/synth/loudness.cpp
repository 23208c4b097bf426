/*
 * Measures how loud the sounding part of a clip is and scales the clip to a target. Energy is
 * gathered per window, quiet windows are dropped, and the gain comes from what remains, limited by
 * the peak.
 */
#include "tools/synth/loudness.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// A twentieth of a second in samples.
constexpr std::size_t kWindow = kSampleRate / 20;

// Sums of squares of the clip's windows, the last one possibly shorter.
std::vector<std::pair<double, std::size_t>> windowEnergies(const Signal& signal) {
    std::vector<std::pair<double, std::size_t>> out;
    for (std::size_t start = 0; start < signal.size(); start += kWindow) {
        const std::size_t end = std::min(signal.size(), start + kWindow);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i)
            sum += static_cast<double>(signal[i]) * signal[i];
        out.emplace_back(sum, end - start);
    }
    return out;
}

} // namespace

double activeRms(const Signal& signal) {
    const auto windows = windowEnergies(signal);
    double loudest = 0;
    for (const auto& [sum, n] : windows)
        loudest = std::max(loudest, sum / static_cast<double>(n));
    const double floor = loudest * 0.01; // -20 dB in power
    double sum = 0;
    std::size_t count = 0;
    for (const auto& [energy, n] : windows)
        if (energy / static_cast<double>(n) >= floor) {
            // Adds energies and sample counts rather than averaging window means, so a short last
            // window weighs only as much as its length.
            sum += energy;
            count += n;
        }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

void matchLoudness(Signal& signal, double targetRms, float peakLimit) {
    const double rms = activeRms(signal);
    float peak = 0;
    for (float s : signal)
        peak = std::max(peak, std::abs(s));
    // Silent or empty clips stay as they are, which also avoids dividing by zero.
    if (rms <= 0 || peak <= 0) return;
    // The smaller gain wins: RMS 0.05 and peak 0.5 ask for 3.16 but allow 1.94, so that clip stays
    // below the target.
    const double gain = std::min(targetRms / rms, static_cast<double>(peakLimit) / peak);
    for (float& s : signal)
        s = static_cast<float>(s * gain);
}

} // namespace synth
