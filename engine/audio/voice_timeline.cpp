/*
 * Keeps a playback position from 0 to the clip's length, which advance() moves on until a one-shot
 * ends.
 */
#include "engine/audio/voice_timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceTimeline::VoiceTimeline(float clipLength, float startSeconds, bool loop)
    : length_(std::max(0.0f, clipLength)), position_(std::clamp<double>(startSeconds, 0.0, length_)),
      loop_(loop) {}

void VoiceTimeline::advance(double seconds) {
    if (ended_ || paused_ || seconds <= 0) return;
    position_ += seconds;
    // An empty clip ends even when looping; fmod by zero below would give NaN.
    if (length_ <= 0) {
        ended_ = true;
        position_ = 0;
        return;
    }
    if (loop_) {
        // The overshoot carries over: 1.5 plus 3 seconds in a 2 second clip gives 0.5.
        position_ = std::fmod(position_, length_);
        return;
    }
    if (position_ >= length_) {
        position_ = length_;
        ended_ = true;
    }
}

} // namespace engine
