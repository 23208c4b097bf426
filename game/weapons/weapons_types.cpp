/*
 * Describes the weapon components to the engine's registry, giving each a type name and, where it
 * has them, named fields and operations bound to C++ members. The single entry point at the end
 * hands the same registry to one helper per group: bombs, lasers, rockets, view and controls. The
 * member pointers are checked by the compiler, but the strings are not, so a renamed member keeps
 * its old registered name until the string is changed too.
 */
#include "game/weapons/weapons_types.h"

#include "engine/data/registry.h"
#include "game/weapons/choice_marks.h"
#include "game/weapons/earth_rotator.h"
#include "game/weapons/instantiator.h"
#include "game/weapons/laser_deactivator.h"
#include "game/weapons/laser_script.h"
#include "game/weapons/pinch_and_zoom.h"
#include "game/weapons/plane_flying.h"
#include "game/weapons/projectile_move_script.h"
#include "game/weapons/rocket_launcher.h"
#include "game/weapons/rocket_system.h"
#include "game/weapons/rotater.h"
#include "game/weapons/sky_rotation.h"
#include "game/weapons/switch_lasers_script.h"
#include "game/weapons/weapon_controls.h"

namespace crater {
namespace {

// SelectBomb is registered here on the thrower itself and again on WeaponControls; the type name
// tells the two apart.
void registerBombs(engine::Registry& r) {
    r.type<Instantiator>("Instantiator")
        .field("bombTemplates", &Instantiator::bombTemplates)
        .field("cam", &Instantiator::cam)
        .field("currentBomb", &Instantiator::currentBomb)
        .field("status", &Instantiator::status)
        .op("SelectBomb", &Instantiator::SelectBomb);
    // Fields only: no operation of the projectile can be reached by name through this
    // registration.
    r.type<ProjectileMoveScript>("ProjectileMoveScript")
        .field("speed", &ProjectileMoveScript::speed)
        .field("accuracy", &ProjectileMoveScript::accuracy)
        .field("fireRate", &ProjectileMoveScript::fireRate)
        .field("muzzleTemplate", &ProjectileMoveScript::muzzleTemplate)
        .field("hitTemplate", &ProjectileMoveScript::hitTemplate)
        .field("shotSFX", &ProjectileMoveScript::shotSFX)
        .field("hitSFX", &ProjectileMoveScript::hitSFX)
        .field("trails", &ProjectileMoveScript::trails)
        .field("speedRandomness", &ProjectileMoveScript::speedRandomness)
        .field("offset", &ProjectileMoveScript::offset);
}

// The odd spellings DanageValue and maximumLenght are part of the registered names. Correcting one
// in the string alone changes the name the registry knows, while correcting the member alone stops
// the build at its pointer.
void registerLasers(engine::Registry& r) {
    // The beam state activeLaser, laserScript, status and the two AttackingStatus flags is left
    // out, so it starts from the defaults in the class. CheckTouch and Rfresher are public too,
    // but are not registered as operations.
    r.type<SwitchLasersScript>("SwitchLasersScript")
        .field("fixedCamera", &SwitchLasersScript::fixedCamera)
        .field("fpsCamera", &SwitchLasersScript::fpsCamera)
        .field("Lasers", &SwitchLasersScript::Lasers)
        .field("DanageValue", &SwitchLasersScript::DanageValue)
        .field("count", &SwitchLasersScript::count)
        .op("ChangeLaser", &SwitchLasersScript::ChangeLaser)
        .op("Previous", &SwitchLasersScript::Previous)
        .op("ChangeCamera", &SwitchLasersScript::ChangeCamera)
        .op("RefreshLaser", &SwitchLasersScript::RefreshLaser);
    r.type<LaserScript>("LaserScript")
        .field("lineRenderers", &LaserScript::lineRenderers)
        .field("firePoint", &LaserScript::firePoint)
        .field("endPoint", &LaserScript::endPoint)
        .field("maximumLenght", &LaserScript::maximumLenght)
        .field("growWidth", &LaserScript::growWidth)
        .field("growSpeed", &LaserScript::growSpeed)
        .field("shrinkSpeed", &LaserScript::shrinkSpeed)
        .field("disableDelay", &LaserScript::disableDelay)
        .field("endVFX", &LaserScript::endVFX)
        .field("psVFX", &LaserScript::psVFX)
        .field("trailVFX", &LaserScript::trailVFX)
        .field("trailInterval", &LaserScript::trailInterval)
        .field("trail", &LaserScript::trail)
        .field("cam", &LaserScript::cam);
    // Registered by name alone, with no field or operation, so that the type itself is known to
    // the registry.
    r.type<LaserDeactivator>("LaserDeactivator");
}

// Of these three types only the launcher has operations; the rocket and the plane expose fields.
void registerRockets(engine::Registry& r) {
    r.type<RocketLauncher>("RocketLauncher")
        .field("RocketTemplate", &RocketLauncher::RocketTemplate)
        .field("RocketPos", &RocketLauncher::RocketPos)
        .field("RocketEnabled", &RocketLauncher::RocketEnabled)
        .field("Speed", &RocketLauncher::Speed)
        .op("Attack", &RocketLauncher::Attack)
        .op("RocketDisabled", &RocketLauncher::RocketDisabled);
    r.type<RocketSystem>("RocketSystem")
        .field("HitParticles", &RocketSystem::HitParticles)
        .field("PlaneParticle", &RocketSystem::PlaneParticle);
    r.type<PlaneFlying>("PlaneFlying")
        .field("TargetPos", &PlaneFlying::TargetPos)
        .field("Speed", &PlaneFlying::Speed)
        .field("CurrentTar", &PlaneFlying::CurrentTar);
}

// Four types of plain fields. Each chain works on one type, so a field has to be added before the
// semicolon that ends its own type's chain; after it, the call would need a new type entry.
void registerView(engine::Registry& r) {
    r.type<PinchAndZoom>("PinchAndZoom")
        .field("MouseZoomSpeed", &PinchAndZoom::MouseZoomSpeed)
        .field("TouchZoomSpeed", &PinchAndZoom::TouchZoomSpeed)
        .field("ZoomMinBound", &PinchAndZoom::ZoomMinBound)
        .field("ZoomMaxBound", &PinchAndZoom::ZoomMaxBound);
    r.type<EarthRotator>("EarthRotator")
        .field("horizontalSpeed", &EarthRotator::horizontalSpeed)
        .field("verticalSpeed", &EarthRotator::verticalSpeed);
    r.type<SkyRotation>("SkyRotation").field("rotationSpeed", &SkyRotation::rotationSpeed);
    // The class name itself starts in lower case, and the registered name repeats it as it is.
    r.type<rotater>("rotater").field("Rotate", &rotater::Rotate);
}

// All six public methods of WeaponControls are registered. They take either nothing, an int or a
// string: Previous and Attack have no argument, SelectedButton has the button's name, and the
// others have an index. A new button action needs both a method there and an op line here.
void registerControls(engine::Registry& r) {
    r.type<WeaponControls>("WeaponControls")
        .op("ChangeLaser", &WeaponControls::ChangeLaser)
        .op("Previous", &WeaponControls::Previous)
        .op("SelectBomb", &WeaponControls::SelectBomb)
        .op("ChangePlayer", &WeaponControls::ChangePlayer)
        .op("SelectedButton", &WeaponControls::SelectedButton)
        .op("Attack", &WeaponControls::Attack);
    r.type<ChoiceMarks>("ChoiceMarks")
        .field("Follows", &ChoiceMarks::Follows)
        .field("Marks", &ChoiceMarks::Marks);
}

} // namespace

// The helpers are local to this source, so a new group has to be called from here or its types
// stay unregistered.
void registerWeaponsTypes(engine::Registry& registry) {
    registerBombs(registry);
    registerLasers(registry);
    registerRockets(registry);
    registerView(registry);
    registerControls(registry);
}

} // namespace crater
