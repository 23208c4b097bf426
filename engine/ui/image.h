#pragma once

#include "engine/render/render_types.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_visual.h"

#include <memory>

namespace engine {

// A sprite (or a plain colour without one) filling the object's box, optionally only partly
// (progress bars, radial cooldowns).
class Image : public UiVisual {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Shown instead of the sprite while set (a toggled icon); null goes back to the sprite.
    const std::shared_ptr<Sprite>& toggledSprite() const { return toggledSprite_; }
    void setToggledSprite(std::shared_ptr<Sprite> sprite) { toggledSprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& activeSprite() const { return toggledSprite_ ? toggledSprite_ : sprite_; }

    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }
    // In [0, 1] whatever was set.
    float fillAmount() const;
    void setFillAmount(float amount);
    bool keepAspect() const { return keepAspect_; }
    void setKeepAspect(bool preserve) { keepAspect_ = preserve; }

  private:
    friend void registerUiTypes(Registry&);
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> toggledSprite_;
    FillMode fillMode_ = FillMode::None;
    float fillAmount_ = 1.0f;
    bool keepAspect_ = false;
};

} // namespace engine
