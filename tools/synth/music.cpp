/*
 * Composes the three music loops from chord tables and note lists. Helpers lay one part each,
 * pads, arpeggio, bass or drums, onto a shared Track, adding notes from the instruments at times
 * counted in beats. Each piece calls them for its first four chords, then again with a start
 * offset of half the loop for the second four. Levels between parts are set by gain, and normalize
 * at the end fixes the peak.
 */
#include "tools/synth/music.h"

#include <array>

#include "tools/synth/instruments.h"
#include "tools/synth/track.h"

namespace synth {

namespace {

using Chord = std::array<int, 3>; // MIDI notes

constexpr int kBeatsPerBar = 4;

// Each part plays its four chords one bar each, from `start` seconds into the loop.
void padChords(Track& track, const std::array<Chord, 4>& chords, double beat, float gain, double start = 0) {
    const double bar = beat * kBeatsPerBar;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        // Each note is held for 92% of the bar and then released over 0.8 s, so chords melt into
        // the next one.
        for (int note : chords[c])
            track.add(start + static_cast<double>(c) * bar, pad(midiToHz(note), bar * 0.92), gain);
    }
}

void arpeggio(Track& track, const std::array<Chord, 4>& chords, double beat, int stepsPerBeat, int octave,
              float gain, double start = 0) {
    // Walks up the chord and back. With octave 1, the chord 57, 60, 64 plays as 69, 72, 76, 72.
    constexpr std::array<int, 4> kPattern = {0, 1, 2, 1};
    const double step = beat / stepsPerBeat;
    const int steps = kBeatsPerBar * stepsPerBeat;
    std::uint32_t seed = 11;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (int s = 0; s < steps; ++s) {
            const int note =
                chords[c][static_cast<std::size_t>(kPattern[static_cast<std::size_t>(s) % 4])] + 12 * octave;
            // Counts steps from the first chord. At 0.625 s a beat and 2 steps per beat, chord 1
            // begins at step 8, which is 2.5 s or one bar.
            const double at = start + (static_cast<double>(c) * steps + s) * step;
            // Each pluck rings for three steps, over the next two notes. The running seed gives
            // neighbours different noise bursts, while its fixed start makes every render the
            // same.
            track.add(at, pluck(midiToHz(note), step * 3, seed++), gain);
        }
    }
}

void bassLine(Track& track, const std::array<Chord, 4>& chords, double beat, int notesPerBar, float gain,
              double start = 0) {
    const double length = beat * kBeatsPerBar / notesPerBar;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (int n = 0; n < notesPerBar; ++n) {
            // Notes split the bar evenly: 8 per bar at 0.5 s a beat are 0.25 s apart. Each is an
            // octave below the chord's first note, which is the lowest in all the tables here.
            const double at = start + (static_cast<double>(c) * notesPerBar + n) * length;
            track.add(at, bass(midiToHz(chords[c][0] - 12), length * 0.8), gain);
        }
    }
}

// Kick on the given beats, snare on 2 and 4 when asked, hats on every off-beat eighth.
void drums(Track& track, double beat, int bars, bool everyBeatKick, bool withSnare, float gain) {
    std::uint32_t seed = 101;
    for (int b = 0; b < bars * kBeatsPerBar; ++b) {
        const double at = b * beat;
        // A bar has an even number of beats, so even b means beats 1 and 3 in every bar, and odd b
        // means 2 and 4.
        if (everyBeatKick || b % 2 == 0) track.add(at, kick(), gain);
        if (withSnare && b % 2 == 1) track.add(at, snare(seed++), gain * 0.7f);
        track.add(at + beat / 2, hat(seed++), gain * 0.35f);
    }
}

} // namespace

// Every loop has two halves of four bars, the second on other chords, so it runs 16 s or more.
Signal mainMenuMusic() {
    // 96 beats a minute is 0.625 s a beat, so each half lasts 10 s and the loop 20 s.
    const double beat = 60.0 / 96;
    const double half = beat * kBeatsPerBar * 4;
    const std::array<Chord, 4> chords = {{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    const std::array<Chord, 4> second = {{{53, 57, 60}, {55, 59, 62}, {52, 57, 60}, {52, 56, 59}}};
    Track track(half * 2, true);
    padChords(track, chords, beat, 0.35f);
    arpeggio(track, chords, beat, 2, 1, 0.5f);
    bassLine(track, chords, beat, 2, 0.5f);
    padChords(track, second, beat, 0.35f, half);
    // The second half doubles the arpeggio to four steps a beat and the bass to four notes a bar,
    // so the music gathers pace without a tempo change.
    arpeggio(track, second, beat, 4, 1, 0.4f, half);
    bassLine(track, second, beat, 4, 0.5f, half);
    track.normalize(0.7f);
    return track.signal();
}

Signal levelSelectionMusic() {
    const double beat = 0.5;
    const double half = beat * kBeatsPerBar * 4;
    const std::array<Chord, 4> chords = {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
    const std::array<Chord, 4> second = {{{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {55, 60, 64}}};
    Track track(half * 2, true);
    padChords(track, chords, beat, 0.2f);
    arpeggio(track, chords, beat, 2, 1, 0.55f);
    bassLine(track, chords, beat, 2, 0.45f);
    padChords(track, second, beat, 0.2f, half);
    arpeggio(track, second, beat, 2, 1, 0.55f, half);
    bassLine(track, second, beat, 2, 0.45f, half);
    // Sixteen notes, one every two beats or 1 s, fill the 16 s loop, two to a chord. Adding or
    // dropping a note would break that fit.
    constexpr std::array<int, 16> kMelody = {76, 79, 74, 71, 72, 76, 77, 72, 72, 76, 74, 71, 69, 72, 74, 76};
    for (std::size_t i = 0; i < kMelody.size(); ++i) {
        // Bells ring 1.2 s, slightly into the next note.
        track.add(static_cast<double>(i) * beat * 2, bell(midiToHz(kMelody[i]), 1.2), 0.25f);
    }
    // Eight bars cover both halves in one call, so no second call with an offset is needed.
    drums(track, beat, 8, false, false, 0.35f);
    track.normalize(0.7f);
    return track.signal();
}

Signal gamePlayMusic() {
    const double beat = 0.5;
    const double half = beat * kBeatsPerBar * 4;
    const std::array<Chord, 4> chords = {{{52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {47, 51, 54}}};
    const std::array<Chord, 4> second = {{{45, 48, 52}, {48, 52, 55}, {43, 47, 50}, {47, 51, 54}}};
    Track track(half * 2, true);
    padChords(track, chords, beat, 0.18f);
    bassLine(track, chords, beat, 8, 0.6f);
    padChords(track, second, beat, 0.18f, half);
    bassLine(track, second, beat, 8, 0.6f, half);
    // Only the second half has an arpeggio, two octaves up, which sets it apart from the first.
    arpeggio(track, second, beat, 2, 2, 0.25f, half);
    drums(track, beat, 8, true, true, 0.55f);
    // Each list has one note per beat for four bars, four notes to a chord. The riff fills the
    // first 8 s and the answer the second.
    constexpr std::array<int, 16> kRiff = {76, 79, 83, 81, 79, 76, 72, 76, 78, 81, 86, 81, 75, 78, 83, 78};
    constexpr std::array<int, 16> kAnswer = {72, 76, 79, 76, 72, 69, 72, 76, 74, 79, 83, 79, 75, 78, 81, 78};
    for (std::size_t i = 0; i < kRiff.size(); ++i) {
        // Held 0.35 s plus the lead's 0.12 s release is 0.47 s, just under a beat, so the notes
        // stay separate.
        track.add(static_cast<double>(i) * beat, lead(midiToHz(kRiff[i]), beat * 0.7), 0.22f);
        track.add(half + static_cast<double>(i) * beat, lead(midiToHz(kAnswer[i]), beat * 0.7), 0.22f);
    }
    track.normalize(0.7f);
    return track.signal();
}

} // namespace synth
