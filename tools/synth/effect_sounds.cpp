/*
 * Renders the game's effect sounds from noise, oscillators and filters, sample by sample. Three
 * helpers make the common layers: rumble, thump and whoosh. Each effect places such layers, or a
 * loop of its own, on a Track at a time and gain, and most end in finish, which fades and sets the
 * peak. The noise seeds are fixed numbers, so layers differ from each other but not from run to
 * run. laserHum takes another way out because it has to loop.
 */
#include "tools/synth/effect_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/envelope.h"
#include "tools/synth/filter.h"
#include "tools/synth/instruments.h"
#include "tools/synth/noise.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/track.h"

namespace synth {

namespace {

double timeOf(std::size_t i) {
    return static_cast<double>(i) / kSampleRate;
}

// Low-passed noise with a falling cutoff and a long decay: the body of every explosion here.
Signal rumble(double seconds, double startHz, double endHz, double tau, std::uint32_t seed) {
    Signal out(samplesFor(seconds));
    Noise noise(seed);
    // Two low-pass stages in series cut the highs more steeply than one would. Both get the same
    // cutoff on every sample.
    Filter low(Filter::Kind::LowPass, startHz, 0.9);
    Filter low2(Filter::Kind::LowPass, startHz, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Slides from startHz towards endHz with a time constant of a quarter of the length. In
        // blast, 5000 to 150 Hz over 1.5 s, it is 150 + 4850 * 0.368, about 1934 Hz, after 0.375
        // s.
        const double hz = endHz + (startHz - endHz) * decay(t, seconds / 4);
        low.setCutoff(hz);
        low2.setCutoff(hz);
        // A 4 ms ramp from zero, so the noise does not start with a click.
        const float attack = static_cast<float>(std::min(1.0, t / 0.004));
        out[i] = low2.process(low.process(noise.next())) * decay(t, tau) * attack * 2.0f;
    }
    return out;
}

// A sine falling in pitch: the thump under impacts and explosions.
Signal thump(double fromHz, double toHz, double seconds) {
    Signal out(samplesFor(seconds));
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Pitch falls twice as fast as loudness, so the tone has nearly settled on toHz while it
        // can still be heard. For hit, 180 to 50 Hz over 0.3 s, it is about 98 Hz after 0.0375 s.
        const double hz = toHz + (fromHz - toHz) * decay(t, seconds / 8);
        out[i] = body.next(hz) * decay(t, seconds / 4) * static_cast<float>(std::min(1.0, t / 0.002));
    }
    return out;
}

// Band-passed noise whose centre glides: whooshes, throws and rockets.
Signal whoosh(double seconds, double fromHz, double toHz, double q, std::uint32_t seed) {
    Signal out(samplesFor(seconds));
    Noise noise(seed);
    Filter band(Filter::Kind::BandPass, fromHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double k = t / seconds;
        // Moves by equal ratios in equal times, as the ear hears pitch. From 800 to 2500 Hz the
        // midpoint is sqrt(800 * 2500), about 1414 Hz. Both ends must be above zero.
        band.setCutoff(fromHz * std::pow(toHz / fromHz, k));
        // Swells and dies within the first 1 / 1.3 of the length, then stays silent. A 1.3 s
        // whoosh peaks at 0.5 s and is over at 1.0 s.
        const double shape = std::sin(kPi * std::min(1.0, k * 1.3));
        out[i] = band.process(noise.next()) * static_cast<float>(std::max(0.0, shape)) * 2.5f;
    }
    return out;
}

// Fades before normalizing, so the peak is set on the sound as it will be heard, even if its
// loudest point lay inside the fade.
Signal finish(Track& track, double fade, float peak) {
    track.fadeOut(fade);
    track.normalize(peak);
    return track.signal();
}

} // namespace

Signal jumpScare() {
    Track track(1.3, false);
    constexpr std::array<double, 4> kCluster = {311.1, 329.6, 466.2, 493.9}; // clashing semitones
    for (std::size_t v = 0; v < kCluster.size(); ++v) {
        Signal stab(samplesFor(1.3));
        Oscillator saw(Wave::Saw, 0.25 * static_cast<double>(v));
        Filter edge(Filter::Kind::LowPass, 4000);
        for (std::size_t i = 0; i < stab.size(); ++i) {
            const double t = timeOf(i);
            // Pitch creeps up by 8% a second, the same ratio for all four voices, so their clash
            // is kept. The 311.1 Hz voice ends near 343 Hz.
            const double rise = 1 + 0.08 * t;
            const float env = decay(t, 0.45) * static_cast<float>(std::min(1.0, t / 0.003));
            stab[i] = edge.process(saw.next(kCluster[v] * rise)) * env;
        }
        track.add(0, stab, 0.3f);
    }
    // The gains here only balance the layers against each other, as finish sets the final level.
    track.add(0, whoosh(0.5, 6000, 2000, 0.7, 31), 0.5f);
    track.add(0, thump(120, 40, 0.6), 0.8f);
    return finish(track, 0.2, 0.95f);
}

Signal grab() {
    Track track(0.18, false);
    Signal lift(samplesFor(0.16));
    Oscillator tone(Wave::Triangle);
    for (std::size_t i = 0; i < lift.size(); ++i) {
        const double t = timeOf(i);
        // Glides evenly from 220 to 720 Hz over the 0.16 s, while the short decay makes the start
        // the loudest part.
        lift[i] =
            tone.next(220 + 500 * t / 0.16) * decay(t, 0.05) * static_cast<float>(std::min(1.0, t / 0.004));
    }
    track.add(0, lift, 0.8f);
    track.add(0, whoosh(0.12, 800, 2500, 1.0, 41), 0.4f);
    return finish(track, 0.02, 0.75f);
}

Signal door() {
    Track track(1.1, false);
    // The creak: a buzzy tone whose pitch wanders, heard through a narrow resonance.
    Signal creak(samplesFor(0.75));
    Oscillator buzz(Wave::Saw);
    Filter body(Filter::Kind::BandPass, 900, 4);
    for (std::size_t i = 0; i < creak.size(); ++i) {
        const double t = timeOf(i);
        // Wanders between 35 and 105 Hz at most. The two rates, 1.7 and 7.3 a second, drift
        // against each other, so the creak does not sound like a regular vibrato.
        const double hz = 70 + 25 * std::sin(2 * kPi * 1.7 * t) + 10 * std::sin(2 * kPi * 7.3 * t);
        // Half a sine wave: silent at both ends, loudest in the middle.
        const double env = std::sin(kPi * t / 0.75);
        creak[i] = body.process(buzz.next(hz)) * static_cast<float>(env) * 2.0f;
    }
    track.add(0, creak, 0.7f);
    // The slam lands at 0.75 s, just as the creak's envelope reaches zero. It ends at 1.05 s,
    // inside the 1.1 s track.
    track.add(0.75, thump(110, 50, 0.3), 0.9f);
    track.add(0.75, rumble(0.25, 1500, 300, 0.05, 43), 0.4f);
    return finish(track, 0.05, 0.8f);
}

Signal lockedLock() {
    Track track(0.4, false);
    for (int k = 0; k < 3; ++k) {
        Signal rattle(samplesFor(0.08));
        // A different seed per rattle, so the three do not sound like copies.
        Noise noise(51 + static_cast<std::uint32_t>(k));
        Filter metal(Filter::Kind::BandPass, 2800 + 400 * k, 6);
        for (std::size_t i = 0; i < rattle.size(); ++i) {
            rattle[i] = metal.process(noise.next()) * decay(timeOf(i), 0.015) * 6.0f;
        }
        // Rattles start at 0, 0.09 and 0.18 s and last 0.08 s, so they stay apart, the first one
        // loudest. The small bells under them ring 0.15 s and do overlap.
        track.add(0.09 * k, rattle, k == 0 ? 1.0f : 0.7f);
        track.add(0.09 * k, bell(1800 + 150 * k, 0.15), 0.15f);
    }
    return finish(track, 0.03, 0.8f);
}

Signal playerDead() {
    Track track(1.3, false);
    Signal fall(samplesFor(1.2));
    Oscillator tone(Wave::Saw);
    Filter soft(Filter::Kind::LowPass, 1800);
    for (std::size_t i = 0; i < fall.size(); ++i) {
        const double t = timeOf(i);
        // Falls by equal ratios to 15% of 420 Hz, which is 63 Hz, passing about 163 Hz halfway.
        // The last factor wobbles it by 3% nine times a second.
        const double hz = 420 * std::pow(0.15, t / 1.2) * (1 + 0.03 * std::sin(2 * kPi * 9 * t));
        fall[i] = soft.process(tone.next(hz)) * (1.0f - static_cast<float>(t / 1.2)) *
                  static_cast<float>(std::min(1.0, t / 0.01));
    }
    track.add(0, fall, 0.8f);
    track.add(0, thump(90, 40, 0.4), 0.5f);
    return finish(track, 0.1, 0.8f);
}

Signal powerButton() {
    Track track(0.7, false);
    Signal hum(samplesFor(0.65));
    Oscillator low(Wave::Square), high(Wave::Sine);
    Filter soft(Filter::Kind::LowPass, 400);
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const double t = timeOf(i);
        const double k = t / 0.65;
        soft.setCutoff(400 + 2500 * k);
        // Squaring k makes the pitch start slowly and then hurry: 60 Hz at first, 105 Hz halfway,
        // 240 Hz at the end.
        const double hz = 60 + 180 * k * k;
        const float env = static_cast<float>(std::min(1.0, t / 0.02) * (1 - k * k));
        // The sine runs two octaves above the square. Only the square passes the filter, whose
        // opening cutoff brightens it as the pitch climbs.
        hum[i] = (soft.process(low.next(hz)) * 0.6f + high.next(hz * 4) * 0.3f) * env;
    }
    track.add(0, hum, 0.9f);
    track.add(0, bell(1568, 0.5), 0.25f);
    return finish(track, 0.05, 0.8f);
}

Signal siren() {
    Track track(2.0, false);
    Signal wail(samplesFor(2.0));
    Oscillator tone(Wave::Saw), sub(Wave::Square);
    Filter horn(Filter::Kind::LowPass, 2500, 1.5);
    for (std::size_t i = 0; i < wail.size(); ++i) {
        const double t = timeOf(i);
        const double sweep = 0.5 - 0.5 * std::cos(2 * kPi * t); // two rises and falls over 2 s
        // Runs from 520 to 1080 Hz, starting low and peaking at 0.5 and 1.5 s.
        const double hz = 520 + 560 * sweep;
        wail[i] = horn.process(tone.next(hz) * 0.7f + sub.next(hz / 2) * 0.3f);
    }
    track.add(0, wail, 1.0f);
    // The wail has no envelope of its own, so the track's fades soften both of its ends.
    track.fadeIn(0.08);
    return finish(track, 0.15, 0.85f);
}

Signal rocketLaunch() {
    Track track(1.4, false);
    // The whoosh climbs while the rumble beneath it sinks from 600 to 120 Hz.
    track.add(0, whoosh(1.3, 300, 4000, 0.9, 61), 0.8f);
    track.add(0, rumble(1.4, 600, 120, 0.5, 62), 0.7f);
    track.add(0, thump(140, 45, 0.4), 0.5f);
    return finish(track, 0.2, 0.85f);
}

Signal blast() {
    Track track(1.5, false);
    track.add(0, rumble(1.5, 5000, 150, 0.35, 71), 1.0f);
    track.add(0, thump(160, 35, 0.8), 0.9f);
    track.add(0.02, rumble(0.4, 8000, 2000, 0.05, 72), 0.3f); // crackle of debris
    return finish(track, 0.25, 0.95f);
}

Signal laserHum() {
    // Every part repeats a whole number of times a second. Two seconds are rendered and the second
    // kept, so the filter has settled and the end joins the start exactly.
    const std::size_t second = samplesFor(1.0);
    Signal two(second * 2);
    Oscillator base(Wave::Saw), fifth(Wave::Square), shimmer(Wave::Sine);
    Filter tone(Filter::Kind::LowPass, 1400, 2.0);
    for (std::size_t i = 0; i < two.size(); ++i) {
        const double t = timeOf(i);
        // The rates 6, 12, 110, 165 and 880 are all whole numbers. One of 110.5 would leave half a
        // cycle over after a second and put a jump in the loop.
        const double wobble = 1 + 0.015 * std::sin(2 * kPi * 6 * t);
        const float tremolo = static_cast<float>(0.8 + 0.2 * std::sin(2 * kPi * 12 * t));
        const float raw =
            base.next(110 * wobble) * 0.5f + fifth.next(165 * wobble) * 0.25f + shimmer.next(880) * 0.1f;
        two[i] = tone.process(raw) * tremolo;
    }
    Track track(1.0, true);
    track.add(0, Signal(two.begin() + static_cast<std::ptrdiff_t>(second), two.end()), 1.0f);
    // Skips finish, since a fade-out would leave a dip each time the loop comes round.
    track.normalize(0.7f);
    return track.signal();
}

Signal planetDestroyer() {
    Track track(3.2, false);
    track.add(0, rumble(3.2, 3000, 60, 1.1, 81), 1.0f);
    track.add(0, thump(120, 25, 2.0), 1.0f);
    // Later bursts at 0.25 and 0.6 s sit on the long first rumble, which alone fills the 3.2 s.
    track.add(0.25, rumble(1.5, 6000, 200, 0.3, 82), 0.6f);
    track.add(0.6, rumble(1.2, 4000, 150, 0.3, 83), 0.45f);
    track.add(0.05, whoosh(1.5, 5000, 200, 0.6, 84), 0.4f);
    return finish(track, 0.6, 0.95f);
}

Signal bombThrow() {
    Track track(0.4, false);
    // The noise glides down, from 2500 to 600 Hz, unlike the rising whoosh of grab.
    track.add(0, whoosh(0.35, 2500, 600, 1.5, 91), 0.9f);
    track.add(0, thump(300, 120, 0.08), 0.4f);
    return finish(track, 0.04, 0.75f);
}

Signal hit() {
    Track track(0.35, false);
    track.add(0, thump(180, 50, 0.3), 1.0f);
    // With a time constant of 0.03 s this is only a bright slap on the front of the thump.
    track.add(0, rumble(0.2, 6000, 800, 0.03, 95), 0.6f);
    return finish(track, 0.05, 0.9f);
}

Signal footstep() {
    // A heel's soft thud and the sole's short scuff on grit; played every step, so it stays short.
    Track track(0.22, false);
    track.add(0, thump(95, 55, 0.14), 1.0f);
    Signal scuff(samplesFor(0.09));
    Noise noise(101);
    Filter grit(Filter::Kind::BandPass, 1800, 1.2);
    for (std::size_t i = 0; i < scuff.size(); ++i) {
        const double t = timeOf(i);
        scuff[i] = grit.process(noise.next()) * decay(t, 0.02) * static_cast<float>(std::min(1.0, t / 0.003));
    }
    // Starts 10 ms after the thud, so the heel is heard before the sole.
    track.add(0.01, scuff, 0.5f);
    return finish(track, 0.04, 0.8f);
}

} // namespace synth
