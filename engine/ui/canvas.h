#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Registry;

// The root of an interface tree. Its children are laid out over the screen (or the safe area) in
// reference units scaled to the screen. Disabling the component hides the tree and lets its
// elements take no presses while its objects keep running.
class Canvas : public Component {
  public:
    int drawOrder() const { return drawOrder_; }
    void setDrawOrder(int order) { drawOrder_ = order; }
    Vec2 designSize() const { return designSize_; }
    float widthHeightBlend() const { return match_; }
    void setWidthHeightBlend(float match) { match_ = clamp01(match); }
    bool useSafeArea() const { return useSafeArea_; }
    void setUseSafeArea(bool use) { useSafeArea_ = use; }
    // Off: one reference unit is one pixel, whatever the screen (markers placed in screen pixels).
    bool scaleToScreen() const { return scaleToScreen_; }
    void setScaleToScreen(bool scale) { scaleToScreen_ = scale; }

    // Pixels per reference unit on a screen of this size: a blend, in log space, of the width and
    // height ratios, so a screen twice the reference in both directions doubles every element.
    float scaleFactor(Vec2 screen) const;

  private:
    friend void registerUiTypes(Registry&);
    int drawOrder_ = 0;
    Vec2 designSize_{1280.0f, 720.0f};
    float match_ = 0.5f;
    bool useSafeArea_ = false;
    bool scaleToScreen_ = true;
};

} // namespace engine
