/*
 * Renders single notes and drum hits as separate signals, ready to be placed on a Track. Held
 * voices (pad, bass, lead) share one pattern: an Envelope, one or more oscillators, a low-pass
 * filter, and a buffer as long as the held time plus the release. The others last a set time and
 * die away by themselves. Oscillators and filters are local to each call, so notes do not affect
 * one another.
 */
#include "tools/synth/instruments.h"

#include <algorithm>

#include "tools/synth/envelope.h"
#include "tools/synth/filter.h"
#include "tools/synth/noise.h"
#include "tools/synth/oscillator.h"

namespace synth {

Signal pluck(double hz, double seconds, std::uint32_t seed) {
    // Karplus-Strong: a noise burst circulating in a delay line, softened each pass.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / hz));
    // The line's length sets the pitch, one trip per cycle. It is a whole number of samples, so
    // the pitch is rounded, and at least 2, so a and b differ.
    Signal line(period);
    Noise noise(seed);
    Filter soften(Filter::Kind::LowPass, hz * 6);
    for (float& s : line)
        s = soften.process(noise.next());
    Signal out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t a = i % period;
        const std::size_t b = (i + 1) % period;
        out[i] = line[a];
        // The mean of two neighbours dulls the tone on each pass. Weights of 0.498 sum to 0.996,
        // just under 1, so the string also loses energy and dies out.
        line[a] = 0.498f * (line[a] + line[b]);
    }
    // Fades the last 20 ms, or all of a shorter note, to exactly zero. An empty note gives a tail
    // of 0 and skips the loop.
    const std::size_t tail = std::min(out.size(), samplesFor(0.02));
    for (std::size_t i = 0; i < tail; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / tail;
    return out;
}

Signal pad(double hz, double held) {
    const Envelope env(0.35, 0.4, 0.75, 0.8);
    Oscillator a(Wave::Saw, 0.0), b(Wave::Saw, 0.33), c(Wave::Saw, 0.66);
    Filter warm(Filter::Kind::LowPass, std::min(2200.0, hz * 5));
    Signal out(samplesFor(held + env.release()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Outer voices sit 0.4% below and above the note: 438.24 and 441.76 Hz around 440, which
        // makes a slow beating. Dividing by 3 keeps the sum within one voice's range.
        const float raw = (a.next(hz * 0.996) + b.next(hz) + c.next(hz * 1.004)) / 3.0f;
        out[i] = warm.process(raw) * env.at(t, held);
    }
    return out;
}

Signal bass(double hz, double held) {
    const Envelope env(0.008, 0.15, 0.6, 0.08);
    Oscillator body(Wave::Sine), edge(Wave::Square);
    Filter round(Filter::Kind::LowPass, 700);
    Signal out(samplesFor(held + env.release()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Only the square goes through the filter, so the sine keeps its full weight.
        out[i] = (body.next(hz) * 0.8f + round.process(edge.next(hz)) * 0.25f) * env.at(t, held);
    }
    return out;
}

Signal bell(double hz, double seconds) {
    // High notes get less modulation, so their sidebands stay well below the Nyquist limit.
    const double brightness = std::clamp((16000 - hz) / (3.5 * hz) - 1, 0.3, 2.5);
    Signal out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double index = brightness * decay(t, 0.25);
        // A ratio of 3.5 puts partials off the harmonic series, which sounds metallic. The index
        // decays, so the ring mellows towards a plain sine.
        const double mod = index * std::sin(2 * kPi * hz * 3.5 * t);
        const float attack = static_cast<float>(std::min(1.0, t / 0.003));
        out[i] = static_cast<float>(std::sin(2 * kPi * hz * t + mod)) * decay(t, seconds / 3.5) * attack;
    }
    return out;
}

Signal lead(double hz, double held) {
    const Envelope env(0.01, 0.1, 0.7, 0.12);
    Oscillator tone(Wave::Square);
    Filter soft(Filter::Kind::LowPass, std::min(3000.0, hz * 4));
    Signal out(samplesFor(held + env.release()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato of up to 0.6% grows over the first 0.25 s, so the note starts in tune.
        const double vibrato = 1 + 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25);
        out[i] = soft.process(tone.next(hz * vibrato)) * env.at(t, held) * 0.6f;
    }
    return out;
}

Signal kick() {
    Signal out(samplesFor(0.35));
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Drops from 155 Hz towards 45 Hz within a few hundredths of a second, giving the beater's
        // knock.
        const double hz = 45 + 110 * decay(t, 0.035);
        out[i] = body.next(hz) * decay(t, 0.12) * static_cast<float>(std::min(1.0, t / 0.002));
    }
    return out;
}

Signal snare(std::uint32_t seed) {
    Signal out(samplesFor(0.2));
    Noise noise(seed);
    Filter band(Filter::Kind::BandPass, 2500, 0.8);
    Oscillator tone(Wave::Triangle);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The noise outlasts the 185 Hz tone, so the hit ends in a rattle.
        out[i] = band.process(noise.next()) * decay(t, 0.05) * 1.5f + tone.next(185) * decay(t, 0.03) * 0.5f;
    }
    return out;
}

Signal hat(std::uint32_t seed) {
    Signal out(samplesFor(0.06));
    Noise noise(seed);
    Filter bright(Filter::Kind::HighPass, 7000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = bright.process(noise.next()) * decay(t, 0.012);
    }
    return out;
}

} // namespace synth
