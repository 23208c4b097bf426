#pragma once

#include "engine/render/render_types.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

#include <memory>

namespace engine {

// A sprite (or a plain colour without one) filling the object's box, optionally only partly
// (progress bars, radial cooldowns).
class Image : public Graphic {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Shown instead of the sprite while set (a toggled icon); null goes back to the sprite.
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    FillMode fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMode mode) { fillMethod_ = mode; }
    // In [0, 1] whatever was set.
    float fillAmount() const;
    void setFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  private:
    friend void registerUiTypes(Registry&);
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    FillMode fillMethod_ = FillMode::None;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

} // namespace engine
