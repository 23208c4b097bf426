/*
 * Builds short interface sounds by layering sine blips, filtered noise bursts and instrument notes
 * on a one-shot Track. Layers are added at their start times, the tail is faded so the cut at the
 * end does not click, and normalize runs last. Layer gains therefore set only the balance between
 * layers, while the peak given to normalize sets the final level.
 */
#include "tools/synth/ui_sounds.h"

#include <array>

#include "tools/synth/envelope.h"
#include "tools/synth/filter.h"
#include "tools/synth/instruments.h"
#include "tools/synth/noise.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/track.h"

namespace synth {

namespace {

// A short sine blip gliding from one pitch to another, with a soft attack so it does not pop.
Signal blip(double fromHz, double toHz, double seconds) {
    Signal out(samplesFor(seconds));
    Oscillator tone(Wave::Sine);
    Oscillator edge(Wave::Triangle);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The glide takes the first 60% of the sound and then holds: 660 to 880 Hz over 0.07 s
        // arrives at 0.042 s.
        const double hz = fromHz + (toHz - fromHz) * std::min(1.0, t / (seconds * 0.6));
        const float attack = static_cast<float>(std::min(1.0, t / 0.002));
        out[i] = (tone.next(hz) * 0.8f + edge.next(hz * 2) * 0.2f) * decay(t, seconds / 4) * attack;
    }
    return out;
}

// A burst of noise narrowed around bandHz. The fixed seed makes it repeatable, and the 0.5 ms
// attack keeps the onset sharp without a jump from silence.
Signal clickNoise(double seconds, double bandHz, std::uint32_t seed) {
    Signal out(samplesFor(seconds));
    Noise noise(seed);
    Filter band(Filter::Kind::BandPass, bandHz, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float attack = static_cast<float>(std::min(1.0, t / 0.0005));
        out[i] = band.process(noise.next()) * decay(t, seconds / 6) * attack * 2.0f;
    }
    return out;
}

// Plays the notes step seconds apart, each as a bell with a pluck an octave lower, then sounds
// them together as a pad chord from the last note's start. The track length must exceed that start
// by more than 0.8 s, or the pad gets no positive length. A chordGain of zero skips the chord.
template <std::size_t N>
Signal jingle(const std::array<int, N>& notes, double step, double ring, double seconds, float chordGain) {
    Track track(seconds, false);
    for (std::size_t i = 0; i < N; ++i) {
        track.add(static_cast<double>(i) * step, bell(midiToHz(notes[i]), ring), 0.6f);
        track.add(static_cast<double>(i) * step,
                  pluck(midiToHz(notes[i] - 12), ring, 7 + static_cast<std::uint32_t>(i)), 0.4f);
    }
    const double last = static_cast<double>(N - 1) * step;
    for (std::size_t i = 0; i < N && chordGain > 0; ++i) {
        // For levelSuccessJingle the last note starts at 0.36 s, so the pad gets 1.6 - 0.36 - 0.8
        // = 0.44 s.
        track.add(last, pad(midiToHz(notes[i] - 12), seconds - last - 0.8), chordGain);
    }
    track.fadeOut(0.05);
    track.normalize(0.85f);
    return track.signal();
}

} // namespace

Signal playButtonClick() {
    Track track(0.16, false);
    track.add(0, clickNoise(0.01, 4000, 3), 0.3f);
    track.add(0, blip(660, 880, 0.07), 0.7f);
    // Starts 10 ms before the first blip ends, so no gap opens between them, and ends at 0.15 s,
    // just as the fade begins.
    track.add(0.06, blip(990, 1320, 0.09), 0.8f);
    track.fadeOut(0.01);
    track.normalize(0.8f);
    return track.signal();
}

Signal closeButtonClick() {
    Track track(0.12, false);
    track.add(0, clickNoise(0.01, 3000, 5), 0.3f);
    track.add(0, blip(760, 440, 0.11), 1.0f);
    track.fadeOut(0.01);
    track.normalize(0.8f);
    return track.signal();
}

Signal genericButtonClick() {
    Track track(0.07, false);
    track.add(0, clickNoise(0.015, 3500, 9), 0.5f);
    track.add(0, blip(1100, 1000, 0.06), 0.7f);
    track.fadeOut(0.008);
    track.normalize(0.75f);
    return track.signal();
}

Signal levelFailedJingle() {
    Track track(1.8, false);
    constexpr std::array<int, 4> kNotes = {67, 66, 65, 64}; // a sagging chromatic fall
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        // Notes start 0.3 s apart, so 0.28 s leaves a small gap; the last starts at 0.9 s and is
        // held until 1.7 s of the 1.8 s track.
        const double held = i + 1 == kNotes.size() ? 0.8 : 0.28;
        track.add(static_cast<double>(i) * 0.3, lead(midiToHz(kNotes[i] - 12), held), 0.8f);
        track.add(static_cast<double>(i) * 0.3, bass(midiToHz(kNotes[i] - 24), held), 0.5f);
    }
    track.fadeOut(0.3);
    track.normalize(0.8f);
    return track.signal();
}

Signal levelSuccessJingle() {
    return jingle(std::array<int, 4>{72, 76, 79, 84}, 0.12, 1.0, 1.6, 0.2f);
}

Signal achievementJingle() {
    return jingle(std::array<int, 5>{79, 84, 88, 91, 96}, 0.07, 0.8, 1.3, 0.15f);
}

Signal typewriterTick() {
    Track track(0.05, false);
    track.add(0, clickNoise(0.02, 3200, 21), 1.0f);
    track.add(0.002, blip(180, 150, 0.03), 0.4f);
    track.fadeOut(0.005);
    track.normalize(0.6f);
    return track.signal();
}

} // namespace synth
