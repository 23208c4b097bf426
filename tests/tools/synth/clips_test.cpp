/*
 * Measures the built audio clips and holds them to common limits: similar loudness for every WAV
 * file in the folder, and a minimum length for three named music loops. Loudness is taken from the
 * sounding parts only, so a short effect and a clip with long silence can be compared.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kClips = std::filesystem::path(CRATER_BINARY_DIR) / "content" / "audio";

std::shared_ptr<engine::AudioClip> load(const std::filesystem::path& file) {
    std::string error;
    auto clip = engine::AudioClip::loadWav(file.stem().string(), file.string(), error);
    EXPECT_TRUE(clip) << file << ": " << error;
    return clip;
}

// dBFS RMS of the 50 ms stretches that come within 20 dB of the loudest one: how loud the clip sounds
// while it sounds, whatever its length.
double soundingLevel(const engine::AudioClip& clip) {
    const auto& s = clip.samples();
    // One twentieth of a second: 2205 samples at a rate of 44100.
    const std::size_t window = static_cast<std::size_t>(clip.sampleRate() / 20);
    std::vector<double> power;
    for (std::size_t start = 0; start < s.size(); start += window) {
        // The last stretch may be shorter, so its power is divided by its own length.
        const std::size_t end = std::min(s.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i)
            sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        power.push_back(sum / static_cast<double>(end - start));
    }
    // Needs at least one sample, since the maximum of an empty list cannot be read.
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    int n = 0;
    // 20 dB is a factor of 100 in power, hence 0.01. A silent clip ends as the logarithm of zero,
    // minus infinity, and fails the lower limit.
    for (double p : power)
        if (p >= loudest * 0.01) {
            sum += p;
            ++n;
        }
    return 10.0 * std::log10(sum / n);
}

TEST(SynthClips, EveryClipSoundsAboutAsLoudAsTheOthers) {
    std::vector<std::pair<std::string, double>> levels;
    for (const auto& entry : std::filesystem::directory_iterator(kClips))
        if (auto clip = entry.path().extension() == ".wav" ? load(entry.path()) : nullptr)
            levels.emplace_back(clip->id(), soundingLevel(*clip));
    ASSERT_GE(levels.size(), 20u);
    for (const auto& [id, level] : levels) {
        EXPECT_GE(level, -20.0) << id;
        EXPECT_LE(level, -14.0) << id;
    }
}

TEST(SynthClips, MusicLoopsRunLongerThanTwelveSeconds) {
    for (const char* id : {"MainMenuClip", "LevelSelectionClip", "GamePlayClip"}) {
        auto clip = load(kClips / (std::string(id) + ".wav"));
        // A clip that failed to load counts as zero seconds long.
        EXPECT_GE(clip ? clip->length() : 0.0f, 12.0f) << id;
    }
}

} // namespace
