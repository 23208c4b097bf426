#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <memory>
#include <optional>

namespace crater {

// On the player's rig: while it walks over the ground, plays a step clip every `stepInterval` seconds
// of walking through the sound service (so nothing sounds with sound off); standing still plays none.
// Walking is measured from the rig's own movement, so a walk blocked by a wall is silent too.
class Footsteps : public engine::Component {
  public:
    std::shared_ptr<engine::AudioClip> clip;
    float stepInterval = 0.45f; // seconds of walking between steps
    float minSpeed = 0.5f;      // units per second below which the rig stands
    float maxSpeed = 12.0f;     // faster moves are the rig being placed, not walking

  protected:
    void onFrame() override;

  private:
    bool walking(engine::Vec3 from, engine::Vec3 to, float dt) const;

    std::optional<engine::Vec3> last_;
    float sinceStep_ = 0.0f;
    bool walked_ = false;
};

} // namespace crater
