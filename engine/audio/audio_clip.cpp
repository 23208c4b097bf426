/*
 * Turns RIFF/WAVE bytes into 16-bit samples held in memory. loadWav reads the file whole and hands
 * it to parseWav, which locates the chunks, checks the format and only then decodes. A failing
 * step fills the error string and ends the parse, so decodeSamples can rely on checkFormat having
 * limited the bits to 8 or 16 and the channels to 1 or 2.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kMinFmtSize = 16;

// Builds the value from single bytes, low byte first, so the host's byte order does not matter:
// 0x44 0xAC gives 0xAC44, or 44100. There is no bounds check; the caller must ensure that at + 1
// is inside the span.
std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(readU16(b, at)) |
           (static_cast<std::uint32_t>(readU16(b, at + 2)) << 16);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

struct WavChunks {
    std::optional<WavFormat> format;
    std::span<const std::uint8_t> data;
    bool hasData = false;
};

// Needs at least kMinFmtSize bytes, which scanChunks checks first. Bytes 8 to 13 are skipped,
// because parseWav works out the frame size from channels and bits instead.
WavFormat readFormat(std::span<const std::uint8_t> fmt) {
    WavFormat f;
    f.tag = readU16(fmt, 0);
    f.channels = readU16(fmt, 2);
    f.sampleRate = static_cast<int>(readU32(fmt, 4));
    f.bits = readU16(fmt, 14);
    // The extensible header carries the real format in the first two bytes of its sub-format GUID.
    if (f.tag == kFormatExtensible && fmt.size() >= 26) f.tag = readU16(fmt, 24);
    return f;
}

// Walks the chunks after the 12-byte file header and skips unknown tags. The data span points into
// bytes and is valid only as long as they are. If a tag appears twice, the later chunk replaces
// the earlier one.
bool scanChunks(std::span<const std::uint8_t> bytes, WavChunks& chunks, std::string& error) {
    std::size_t at = 12;
    while (at + kChunkHeader <= bytes.size()) {
        const std::size_t size = readU32(bytes, at + 4);
        const std::size_t body = at + kChunkHeader;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (tagIs(bytes, at, "fmt ")) {
            if (size < kMinFmtSize) {
                error = "format chunk too short";
                return false;
            }
            chunks.format = readFormat(bytes.subspan(body, size));
        } else if (tagIs(bytes, at, "data")) {
            chunks.data = bytes.subspan(body, size);
            chunks.hasData = true;
        }
        // A 5-byte chunk with its header at 12 has its body at 20, so the next header is at 20 + 5
        // + 1 = 26.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return true;
}

bool checkFormat(const WavFormat& f, std::string& error) {
    if (f.tag != kFormatPcm) {
        error = "not integer PCM (format " + std::to_string(f.tag) + ")";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = "unsupported bit depth " + std::to_string(f.bits);
        return false;
    }
    if (f.sampleRate < 8000 || f.sampleRate > 192000) {
        error = "unsupported sample rate " + std::to_string(f.sampleRate);
        return false;
    }
    return true;
}

std::vector<std::int16_t> decodeSamples(std::span<const std::uint8_t> data, int bits,
                                        std::size_t frameBytes) {
    // Drops a trailing partial frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, hold 2 whole
    // frames, which makes 8 bytes and 4 samples.
    const std::size_t count = (data.size() / frameBytes) * frameBytes / static_cast<std::size_t>(bits / 8);
    std::vector<std::int16_t> out(count);
    // Widening 8-bit input maps 0 to -32768, 128 to 0 and 255 to 32512, so it stays within the
    // 16-bit range.
    for (std::size_t i = 0; i < count; ++i) {
        // 8-bit WAV is unsigned around 128.
        out[i] = bits == 16 ? static_cast<std::int16_t>(readU16(data, i * 2))
                            : static_cast<std::int16_t>((data[i] - 128) * 256);
    }
    return out;
}

} // namespace

AudioClip::AudioClip(std::string id, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : id_(std::move(id)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {}

// Divides by the sample rate, which must not be zero; clips from parseWav have at least 8000.
float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames()) / sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::parseWav(const std::string& id, std::span<const std::uint8_t> bytes,
                                               std::string& error) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    WavChunks chunks;
    if (!scanChunks(bytes, chunks, error)) return nullptr;
    if (!chunks.format) {
        error = "no format chunk";
        return nullptr;
    }
    if (!chunks.hasData) {
        error = "no data chunk";
        return nullptr;
    }
    const WavFormat& f = *chunks.format;
    if (!checkFormat(f, error)) return nullptr;
    const std::size_t frameBytes = static_cast<std::size_t>(f.channels * f.bits / 8);
    auto samples = decodeSamples(chunks.data, f.bits, frameBytes);
    return std::make_shared<AudioClip>(id, std::move(samples), f.sampleRate, f.channels);
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& id, const std::string& path,
                                              std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The clip gets its own decoded samples, so the file bytes can be released on return.
    auto clip = parseWav(id, bytes, error);
    if (!clip) error = path + ": " + error;
    return clip;
}

} // namespace engine
