#pragma once

#include <string>

#include "tools/synth/signal.h"

namespace synth {

// 16-bit mono PCM at kSampleRate; samples outside -1..1 are clipped.
bool writeWav(const std::string& path, const Signal& signal, std::string& error);

} // namespace synth
