#pragma once

namespace engine {

// Where a voice is within its clip. Backends without a position query (SDL_mixer chunks) and the
// silent backend both follow playback with it, so the two report the same times.
class VoiceTimeline {
  public:
    VoiceTimeline(float clipLength, float startSeconds, bool loop);

    // Moves forward unless paused. A one-shot ends once it reaches the clip's end; a loop wraps.
    void advance(double seconds);

    float position() const { return static_cast<float>(position_); }
    float length() const { return static_cast<float>(length_); }
    bool ended() const { return ended_; }
    bool loop() const { return loop_; }
    bool paused() const { return paused_; }
    void setLoop(bool loop) { loop_ = loop; }
    void setPaused(bool paused) { paused_ = paused; }

  private:
    double length_;
    double position_;
    bool loop_;
    bool paused_ = false;
    bool ended_ = false;
};

} // namespace engine
