#pragma once

namespace synth {

// Attack, decay to a sustain level, and a release after the note's held length.
class Envelope {
  public:
    Envelope(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    float at(double t, double held) const;
    double release() const { return release_; }

  private:
    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

// e^(-t / tau): the shape of most percussive sounds.
float decay(double t, double tau);

} // namespace synth
