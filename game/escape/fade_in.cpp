/*
 * Starts an image's fade-in and a real-time sequence together; the sequence later calls FadeOut
 * and, once that has had its time, deactivates the image's object.
 */
#include "game/escape/fade_in.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace crater {

void FadeIn::StartFading(float t) {
    engine::Log::info("Fade Image Start");
    if (auto* image = FadeImage.get()) {
        image->setAlpha(0.0f);
        image->crossFadeAlpha(1.0f, kFadeSeconds, false);
    }
    startSequence(StartFadeImage(t));
}

engine::Sequence FadeIn::StartFadeImage(float t) {
    // The wait starts along with the fade-in, so t includes its 2 seconds: t = 5 leaves about 3 at
    // full alpha.
    co_await engine::WaitRealSeconds{t};
    FadeOut();
    // 2.5 seconds leaves half a second of margin over the 2-second fade.
    co_await engine::WaitRealSeconds{kHideAfterFadeOut};
    if (auto* image = FadeImage.get()) image->object().setActive(false);
}

void FadeIn::FadeOut() {
    auto* image = FadeImage.get();
    if (!image) return;
    image->setAlpha(1.0f);
    image->crossFadeAlpha(0.0f, kFadeSeconds, false);
}

} // namespace crater
