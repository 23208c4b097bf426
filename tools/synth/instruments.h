#pragma once

#include <cstdint>

#include "tools/synth/signal.h"

namespace synth {

// Single notes and drum hits, each a finished sound to place on a Track.
Signal pluck(double hz, double seconds, std::uint32_t seed); // plucked string
Signal pad(double hz, double held);                          // soft detuned saw chord voice
Signal bass(double hz, double held);                         // round sine-square bass
Signal bell(double hz, double seconds);                      // FM bell
Signal lead(double hz, double held);                         // square lead with vibrato
Signal kick();
Signal snare(std::uint32_t seed);
Signal hat(std::uint32_t seed);

} // namespace synth
