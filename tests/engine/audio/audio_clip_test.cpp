/*
 * Tests WAV decoding in two ways. Small files built in memory pin down how the parser reads
 * samples, skips chunks and words its refusals. The clips on disk are then held against a
 * catalogue of ids, lengths and looping, and the synthesiser is run again to show that it writes
 * the same bytes. The clip folder and the synthesiser's path come from two macros that the build
 * has to define.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace engine {
namespace {

// Builds WAV files byte by byte, so each broken variant differs from a good one in one place.
class WavBytes {
  public:
    // Copies exactly four characters and no terminator, so shorter names need padding, as in "fmt
    // " with its space.
    WavBytes& tag(const char* t) {
        bytes_.insert(bytes_.end(), t, t + 4);
        return *this;
    }
    // WAV numbers are little-endian, low byte first: 22050 is 0x5622 and becomes 0x22, 0x56.
    WavBytes& u16(std::uint16_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    WavBytes& u32(std::uint32_t v) {
        // Low half first, which keeps all four bytes little-endian: 44100 becomes 0x44, 0xAC, 0,
        // 0.
        return u16(static_cast<std::uint16_t>(v & 0xFFFF)).u16(static_cast<std::uint16_t>(v >> 16));
    }
    WavBytes& raw(std::vector<std::uint8_t> b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    // The RIFF size is left at 0. Good files built this way still parse, so the parser does not
    // rely on it.
    WavBytes& header() { return tag("RIFF").u32(0).tag("WAVE"); }
    WavBytes& fmt(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        // Bytes per frame over all channels: 2 for 16-bit mono and also for 8-bit stereo. Times
        // the rate it gives the bytes per second written below.
        const auto block = static_cast<std::uint16_t>(channels * bits / 8);
        return tag("fmt ").u32(16).u16(format).u16(channels).u32(rate).u32(rate * block).u16(block).u16(bits);
    }
    WavBytes& data(std::vector<std::uint8_t> b) {
        // Adds no pad byte, so a list of odd length would need one before another chunk could
        // follow.
        return tag("data").u32(static_cast<std::uint32_t>(b.size())).raw(b);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

TEST(WavParse, DecodesSixteenBitMono) {
    // Plain auto makes a copy. bytes() returns a reference into the temporary builder, which is
    // gone after this statement, so here a reference would dangle.
    const auto wav = WavBytes().header().fmt(1, 1, 22050, 16).data({0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80});
    std::string error;
    auto clip = AudioClip::parseWav("tone", wav.bytes(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->id(), "tone");
    // Byte pairs are read low byte first and signed: FF 7F is 32767 and 00 80 is -32768.
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, 32767, -32768}));
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050);
}

TEST(WavParse, DecodesEightBitStereoAndSkipsOddSizedChunks) {
    const auto wav = WavBytes()
                         .header()
                         .tag("LIST")
                         .u32(3)
                         .raw({'a', 'b', 'c', 0}) // odd chunk plus its pad byte
                         .fmt(1, 2, 8000, 8)
                         .data({0, 128, 255, 128});
    std::string error;
    auto clip = AudioClip::parseWav("st", wav.bytes(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 2u);
    // 8-bit samples are unsigned around 128 and are widened by (v - 128) * 256, so 0 gives -32768,
    // 128 gives 0 and 255 gives 32512.
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{-32768, 0, 32512, 0}));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000);
}

// WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format GUID.
std::vector<std::uint8_t> extensibleWav(std::uint16_t subFormat) {
    // The chunk size of 40 is the 16 bytes of the plain format, 2 for the extension size, 2 for
    // valid bits, 4 for the channel mask and 16 for the GUID, whose first two bytes are the
    // sub-format.
    return WavBytes()
        .header()
        .tag("fmt ")
        .u32(40)
        .u16(0xFFFE)
        .u16(1)
        .u32(44100)
        .u32(88200)
        .u16(2)
        .u16(16)
        .u16(22)
        .u16(16)
        .u32(4)
        .u16(subFormat)
        .raw({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B,
              0x71}) // rest of the GUID
        .data({0x10, 0x00, 0x20, 0x00})
        .bytes();
}

TEST(WavParse, ReadsTheExtensibleHeader) {
    std::string error;
    auto clip = AudioClip::parseWav("ext", extensibleWav(1), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{16, 32}));
    EXPECT_FALSE(AudioClip::parseWav("ext", extensibleWav(3), error));
    // The reason names the sub-format, not the 0xFFFE marker in the format field.
    EXPECT_EQ(error, "not integer PCM (format 3)");
}

TEST(WavParse, BrokenFilesGiveAReasonNotAClip) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<std::uint8_t> pcm = {0, 0, 1, 0};
    // Each entry names the exact reason, so the order of the checks matters too: data without a
    // format chunk reports the missing format. The size 0xFFFFFFFF is there because adding it to a
    // 32-bit offset would wrap round and could seem to fit.
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"riff but not wave", WavBytes().tag("RIFF").u32(0).tag("AVI ").bytes(), "not a RIFF/WAVE file"},
        {"no format", WavBytes().header().data(pcm).bytes(), "no format chunk"},
        {"no data", WavBytes().header().fmt(1, 1, 44100, 16).bytes(), "no data chunk"},
        {"short format", WavBytes().header().tag("fmt ").u32(4).u32(0).data(pcm).bytes(),
         "format chunk too short"},
        {"float", WavBytes().header().fmt(3, 1, 44100, 32).data(pcm).bytes(), "not integer PCM (format 3)"},
        {"adpcm", WavBytes().header().fmt(2, 1, 44100, 4).data(pcm).bytes(), "not integer PCM (format 2)"},
        {"24-bit", WavBytes().header().fmt(1, 1, 44100, 24).data(pcm).bytes(), "unsupported bit depth 24"},
        {"no channels", WavBytes().header().fmt(1, 0, 44100, 16).data(pcm).bytes(),
         "unsupported channel count 0"},
        {"six channels", WavBytes().header().fmt(1, 6, 44100, 16).data(pcm).bytes(),
         "unsupported channel count 6"},
        {"rate zero", WavBytes().header().fmt(1, 1, 0, 16).data(pcm).bytes(), "unsupported sample rate 0"},
        {"data past end", WavBytes().header().fmt(1, 1, 44100, 16).tag("data").u32(1000).raw(pcm).bytes(),
         "chunk runs past the end of the file"},
        {"huge chunk size", WavBytes().header().tag("junk").u32(0xFFFFFFFF).bytes(),
         "chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the case before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(AudioClip::parseWav("bad", c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

TEST(WavLoad, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(AudioClip::loadWav("x", "/nonexistent/clip.wav", error));
    EXPECT_EQ(error, "cannot open /nonexistent/clip.wav");
}

// What the game's catalogue expects of the synthesiser's output.
struct ClipExpectation {
    // File name without ".wav". Spelling and case must match the file exactly, odd as some of them
    // look.
    const char* id;
    float seconds; // 0: a short clip, anything from 20 ms to 0.5 s
    bool loops;
};

// Shared by the tests below. A clip added to the folder needs an entry here and the other way
// round, or the folder test fails.
const std::vector<ClipExpectation> kCatalogue = {
    {"MainMenuClip", 20.0f, true},
    {"LevelSelectionClip", 16.0f, true},
    {"GamePlayClip", 16.0f, true},
    {"PlayButtonClick", 0, false},
    {"CloseButtonClip", 0, false},
    {"GenericButtonClip", 0, false},
    {"LevelFailedClip", 1.8f, false},
    {"LevelSuccessClip", 1.6f, false},
    {"AchievementUnlockedClip", 1.3f, false},
    {"JumpScars", 1.3f, false},
    {"typewritterEfect", 0, false},
    {"grab", 0, false},
    {"Door", 1.1f, false},
    {"LockedLock", 0, false},
    {"PlayerDead", 1.3f, false},
    {"PowerButton", 0.7f, false},
    {"SirenHead", 2.0f, false},
    {"RoccketLauncher", 1.4f, false},
    {"Blast", 1.5f, false},
    {"Lazer", 1.0f, true},
    {"PlanetDestroyer", 3.2f, false},
    {"Shoot", 0, false},
    {"HIt", 0, false},
    {"Footsteps", 0, false},
};

std::string clipPath(const std::string& folder, const std::string& id) {
    return folder + "/" + id + ".wav";
}

int peakOf(const AudioClip& clip) {
    // Stays 0 for a clip without samples. The samples are widened to int because the absolute
    // value of -32768 does not fit in 16 bits.
    int peak = 0;
    for (std::int16_t s : clip.samples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The jump from the last sample back to the first, against how far the signal usually moves in one
// sample: a seam shows as a jump far beyond the clip's own steps.
bool loopsWithoutAClick(const AudioClip& clip) {
    // Needs at least two samples, or there would be no step to compare with.
    const auto& s = clip.samples();
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    // Takes the 99th percentile, not the maximum, so a few sharp steps within the clip cannot
    // excuse a bad seam. Of 200 steps it is the one at index 198 in sorted order; nth_element puts
    // just that one in place without a full sort.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    return std::abs(s.front() - s.back()) <= typical;
}

TEST(SynthesisedClips, EveryCatalogueClipLoadsWithTheRightShape) {
    for (const ClipExpectation& e : kCatalogue) {
        std::string error;
        auto clip = AudioClip::loadWav(e.id, clipPath(CRATER_AUDIO_DIR, e.id), error);
        // Ends the whole test at the first clip that does not load, whereas the checks after it
        // only record a failure and go on.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate(), 44100) << e.id;
        EXPECT_EQ(clip->channels(), 1) << e.id;
        if (e.seconds > 0) {
            EXPECT_NEAR(clip->length(), e.seconds, 0.001f) << e.id;
        } else {
            EXPECT_GE(clip->length(), 0.02f) << e.id;
            EXPECT_LE(clip->length(), 0.5f) << e.id;
        }
        // Audible, and with headroom: nothing is clipped. Every clip is levelled to the same loudness,
        // so a dense sound (a hum, a siren) peaks lower than a sharp one.
        EXPECT_GT(peakOf(*clip), 32767 / 3) << e.id;
        // Full scale on either side fails: a sample of 32767 gives that very peak, and -32768
        // gives 32768.
        EXPECT_LT(peakOf(*clip), 32767) << e.id;
        if (e.loops) {
            EXPECT_TRUE(loopsWithoutAClick(*clip)) << e.id;
        }
    }
}

TEST(SynthesisedClips, TheFolderHoldsExactlyTheCatalogue) {
    // Sets, because a directory is listed in no particular order. Comparing them shows missing
    // files as well as extra ones.
    std::set<std::string> expected;
    for (const ClipExpectation& e : kCatalogue)
        expected.insert(std::string(e.id) + ".wav");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(CRATER_AUDIO_DIR)) {
        // Files with other extensions are ignored, and subfolders are not searched.
        if (entry.path().extension() == ".wav") found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, expected);
}

std::vector<char> fileBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty list,
    // which then differs from a real clip.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SynthesisedClips, ASecondRunWritesTheSameFiles) {
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // folder is not created here, so the synthesiser has to do it.
    const auto folder =
        std::filesystem::temp_directory_path() / ("crater_synth_" + std::to_string(::getpid()));
    const std::string command = std::string(CRATER_SYNTH_PATH) + " " + folder.string();
    // Fatal, as there is nothing to compare if the synthesiser did not succeed.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const ClipExpectation& e : kCatalogue) {
        EXPECT_EQ(fileBytes(clipPath(folder.string(), e.id)), fileBytes(clipPath(CRATER_AUDIO_DIR, e.id)))
            << e.id;
    }
    std::filesystem::remove_all(folder);
}

TEST(SynthesisedClips, SynthesiserRefusesAMissingFolderArgument) {
    // Called with no folder at all. Its error text is discarded, as only the exit status counts
    // here.
    const std::string command = std::string(CRATER_SYNTH_PATH) + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

} // namespace
} // namespace engine
