/*
 * Turns mouse movement into a rotation about the object's own axes each frame, unless the current
 * player is 0 and the lasers' last touch check succeeded.
 */
#include "game/weapons/earth_rotator.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/planet/game_play_handler.h"
#include "game/weapons/switch_lasers_script.h"

namespace crater {

bool EarthRotator::laserOnTarget() {
    auto* level = GamePlayHandler::SharedInstance.get();
    auto* lasers = SwitchLasersScript::Instance.get();
    return level && level->CurrentPlayer == 0 && lasers && lasers->status;
}

void EarthRotator::onFrame() {
    if (laserOnTarget()) return;
    engine::InputState& input = engine::inputOf(world());
    // At speed 2, a mouse axis of 0.1 gives a yaw of 1 and a pitch of -2.
    float yaw = horizontalSpeed * input.getAxis("Mouse X") * 250.0f * 0.02f;
    float pitch = -(verticalSpeed * input.getAxis("Mouse Y") * 500.0f * 0.02f);
    object().rotateSelf(engine::Vec3(pitch, yaw, 0.0f));
    if (yaw != 0.0f || pitch != 0.0f) engine::Log::info("Rotating");
}

} // namespace crater
