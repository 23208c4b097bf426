#pragma once

#include "engine/core/component.h"

#include <functional>
#include <string>

namespace engine {

// The behaviour of a full-screen ad on the desktop: an optional countdown on the frame clock (the
// real time of game frames, whatever the time scale) that must run out before the ad counts as
// watched, and the close button that ends it.
class AdOverlay : public Component {
  public:
    struct Callbacks {
        std::function<void()> onPress;             // the ad's body was pressed
        std::function<void()> onEarned;            // the countdown ran out
        std::function<void(bool watched)> onClose; // watched: no countdown, or it ran out
    };

    void setup(std::string title, float countdownSeconds, Callbacks callbacks);
    // The close button: removes the overlay and reports whether the ad was watched.
    void close();
    // The ad's body: reports a click.
    void click();

    bool isClosed() const { return closed_; }
    float remaining() const { return remaining_; }
    bool watched() const { return remaining_ <= 0.0f; }

  protected:
    void onFrame() override;

  private:
    void showTitle();

    std::string title_;
    float remaining_ = 0.0f;
    Callbacks callbacks_;
    bool closed_ = false;
};

} // namespace engine
