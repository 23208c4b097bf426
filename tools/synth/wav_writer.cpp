/*
 * Writes a signal as a WAV file: a 44-byte header, then one 16-bit value per sample. The sizes in
 * the header come from the signal's length, so they are known before any sample is written.
 */
#include "tools/synth/wav_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {

// Splits the value by hand, low byte first as WAV requires, whatever the host's byte order.
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

bool writeWav(const std::string& path, const Signal& signal, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: two samples take 4 data bytes and give 40.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, 1); // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : signal) {
        // Clamping first keeps the result within -32767..32767, so the narrowing cast cannot wrap.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    if (!out) error = "write failed: " + path;
    return static_cast<bool>(out);
}

} // namespace synth
