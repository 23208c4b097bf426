/*
 * Carries one full-screen ad from setup to close. Frames take real time off remaining_, which
 * drives the title's seconds, the single onEarned call and the watched result passed to onClose.
 * Closing early stops the countdown, so the reward is not reported.
 */
#include "engine/ads/ad_overlay.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

#include <cmath>

namespace engine {

void AdOverlay::setup(std::string title, float countdownSeconds, Callbacks callbacks) {
    title_ = std::move(title);
    remaining_ = countdownSeconds > 0.0f ? countdownSeconds : 0.0f;
    callbacks_ = std::move(callbacks);
    showTitle();
}

void AdOverlay::onFrame() {
    if (closed_ || remaining_ <= 0.0f) return;
    remaining_ -= time().realFrameTime();
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        if (callbacks_.onEarned) callbacks_.onEarned();
    }
    showTitle();
}

void AdOverlay::close() {
    if (closed_) return;
    // Set before the callback runs, so a close made from inside onClose returns at once.
    closed_ = true;
    object().destroy();
    // Taken out first: the callback may start another ad on the same screen.
    auto onClose = std::move(callbacks_.onClose);
    if (onClose) onClose(watched());
}

void AdOverlay::click() {
    if (!closed_ && callbacks_.onPress) callbacks_.onPress();
}

void AdOverlay::showTitle() {
    Object* label = object().findDescendant("AdTitle");
    Text* text = label ? label->getComponent<Text>() : nullptr;
    if (!text) return;
    if (remaining_ <= 0.0f) {
        text->setText(title_);
        return;
    }
    // Rounds up, so 4.2 s left reads "reward in 5 s".
    int seconds = static_cast<int>(std::ceil(remaining_));
    text->setText(title_ + " - reward in " + std::to_string(seconds) + " s");
}

} // namespace engine
