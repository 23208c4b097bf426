#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Registry;

// Something the interface draws (image, text): a colour, an animated alpha multiplier, and whether
// presses that land on it stop there instead of reaching the world.
class UiVisual : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool blocksPresses() const { return blocksPresses_; }
    void setBlocksPresses(bool target) { blocksPresses_ = target; }

    // Multiplies the colour's alpha; tweens drive it. Setting it stops a running fade.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    // Fades the multiplier to alpha over duration seconds of game time, or of real time when
    // ignoreTimeScale (fades that run while the game is paused).
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fading_; }

    // Colour with the multiplier applied.
    Color drawColor() const { return Color(Vec3(color_), color_.a * alpha_); }

  protected:
    void onFrame() override;

  private:
    friend void registerUiTypes(Registry&);
    Color color_{1.0f};
    bool blocksPresses_ = true;
    float alpha_ = 1.0f;
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fadeUnscaled_ = false;
    bool fading_ = false;
};

} // namespace engine
