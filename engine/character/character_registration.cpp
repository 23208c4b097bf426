/*
 * Binds the field names used in data to members of FirstPersonRig. The names are separate strings,
 * so renaming a member leaves existing data valid, while changing a string does not.
 */
#include "engine/character/character_registration.h"

#include "engine/character/first_person_rig.h"
#include "engine/data/registry.h"

namespace engine {

void registerCharacterTypes(Registry& registry) {
    registry.type<FirstPersonRig>("FirstPersonRig")
        .field("speed", &FirstPersonRig::speed)
        .field("lookSensitivity", &FirstPersonRig::lookSensitivity)
        .field("radius", &FirstPersonRig::radius)
        .field("height", &FirstPersonRig::height)
        .field("stepHeight", &FirstPersonRig::stepHeight)
        .field("followGround", &FirstPersonRig::followGround)
        .field("cameraPath", &FirstPersonRig::cameraPath);
}

} // namespace engine
