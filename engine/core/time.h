#pragma once

namespace engine {

// The frame's clocks. Game time follows the time scale; real time does not.
class Time {
  public:
    static constexpr float kFixedStep = 0.02f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    double time() const { return time_; }         // game seconds since start
    double realTime() const { return realTime_; } // real seconds since start
    float frameTime() const { return inFixedStep_ ? kFixedStep : frameTime_; }
    float realFrameTime() const { return realFrameTime_; }
    float physicsStep() const { return kFixedStep; }
    long frames() const { return frames_; }
    bool inFixedStep() const { return inFixedStep_; }

  private:
    friend class World;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    float frameTime_ = 0.0f;
    float realFrameTime_ = 0.0f;
    long frames_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
