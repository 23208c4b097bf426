/*
 * Steps a nonzero 32-bit xorshift state and scales it into a float.
 */
#include "tools/synth/noise.h"

namespace synth {

float Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

} // namespace synth
