#pragma once

namespace synth {

// A second-order filter (the usual audio-cookbook shapes); cutoff may change every sample.
class Filter {
  public:
    enum class Kind { LowPass, HighPass, BandPass };

    Filter(Kind kind, double cutoffHz, double q = 0.707);

    void setCutoff(double hz);
    float process(float in);

  private:
    void design();

    Kind kind_;
    double cutoff_;
    double q_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace synth
