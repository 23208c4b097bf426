#pragma once

#include "tools/synth/signal.h"

namespace synth {

// A fixed-length mix bus. A looping track wraps whatever runs past its end back to the start,
// so a note ringing over the loop point continues seamlessly into the next turn.
class Track {
  public:
    Track(double seconds, bool loop);

    void add(double atSeconds, const Signal& sound, float gain = 1.0f);
    void normalize(float peak);
    void fadeIn(double seconds);
    void fadeOut(double seconds);
    const Signal& signal() const { return mix_; }

  private:
    Signal mix_;
    bool loop_;
};

} // namespace synth
