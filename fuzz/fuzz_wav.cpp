// The WAV reader on arbitrary bytes.
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = engine::AudioClip::parseWav("fuzz", std::span<const std::uint8_t>(data, size), error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    // A clip holds whole frames of a format it can play, and no more samples than the bytes carried.
    const bool sane = (clip->channels() == 1 || clip->channels() == 2) && clip->sampleRate() > 0 &&
                      clip->samples().size() % static_cast<std::size_t>(clip->channels()) == 0 &&
                      clip->samples().size() <= size && clip->length() >= 0;
    if (!sane) std::abort();
    return 0;
}
