// crater_synth <output folder>: writes every clip of the game as a 16-bit mono WAV file.
#include <filesystem>
#include <iostream>

#include "tools/synth/catalogue.h"
#include "tools/synth/loudness.h"
#include "tools/synth/wav_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: crater_synth <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With an error code the call reports failure instead of throwing. A folder that already
    // exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "crater_synth: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    for (const auto& recipe : synth::catalogue()) {
        std::string error;
        synth::Signal clip = recipe.make();
        // Replaces the level each recipe chose for itself, so clips come out about equally loud.
        synth::matchLoudness(clip, synth::kClipRms, synth::kClipPeak);
        // Stops at the first failure, leaving the files already written in place.
        if (!synth::writeWav((folder / (recipe.id + ".wav")).string(), clip, error)) {
            std::cerr << "crater_synth: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
