/*
 * Sets the sky material's _Rotation to elapsed time times rotationSpeed, so 90 seconds at 0.5 give
 * 45.
 */
#include "game/weapons/sky_rotation.h"

#include "engine/core/world.h"
#include "engine/render/sky.h"

namespace crater {

void SkyRotation::onFrame() {
    if (auto* sky = engine::Sky::current(world()))
        sky->material.setFloat("_Rotation", static_cast<float>(time().time()) * rotationSpeed);
}

} // namespace crater
