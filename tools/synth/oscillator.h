#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase accumulator, so the frequency may glide without clicks.
class Oscillator {
  public:
    explicit Oscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}

    float next(double hz); // one sample at kSampleRate

  private:
    Wave wave_;
    double phase_; // cycles, 0..1
};

float waveAt(Wave wave, double phase);

} // namespace synth
