/*
 * Connects the escape components to the engine's registry, pairing a text name with a member
 * pointer for each exposed field and operation. `registerEscapeTypes` is the entry point and hands
 * the same registry to four helpers, grouped by enemies, grabbing, triggers and presentation. The
 * text names are separate from the C++ identifiers, so renaming a member does not rename its
 * entry. The pointers are formed outside the classes, which requires the registered members to be
 * public.
 */
#include "game/escape/escape_types.h"

#include "engine/data/registry.h"
#include "game/escape/aimed_grab.h"
#include "game/escape/baby_controller.h"
#include "game/escape/cctv_camera_handling.h"
#include "game/escape/change_dot.h"
#include "game/escape/door_opener.h"
#include "game/escape/enemey_movement.h"
#include "game/escape/enemy_direction.h"
#include "game/escape/enemy_script.h"
#include "game/escape/eye_opener.h"
#include "game/escape/fade_in.h"
#include "game/escape/first_catch.h"
#include "game/escape/first_enter.h"
#include "game/escape/footsteps.h"
#include "game/escape/grab_events.h"
#include "game/escape/grab_things_script.h"
#include "game/escape/help_manager.h"
#include "game/escape/inventory_pannel_manager.h"
#include "game/escape/item_to_grab.h"
#include "game/escape/jump_scars_controller.h"
#include "game/escape/marker_controller_script.h"
#include "game/escape/objective_handler.h"
#include "game/escape/picable_script.h"
#include "game/escape/player_manager.h"

namespace crater {
namespace {

void registerEnemies(engine::Registry& r) {
    using E = EnemyScript;
    // `agent`, `enemy`, `anim` and `waypoints` are replaced in `onFirstFrame`, whatever was
    // loaded. `currentState`, `currentWaypoint` and the flags keep their loaded values as the
    // starting point; `currentState` is an enum with its own `readValue`. `Instance` has no entry:
    // it is a static reference set in `onCreate`.
    r.type<E>("EnemyScript")
        .field("agent", &E::agent)
        .field("enemy", &E::enemy)
        .field("decisionDelay", &E::decisionDelay)
        .field("objectToChase", &E::objectToChase)
        .field("waypoints", &E::waypoints)
        .field("PlayerCaptured", &E::PlayerCaptured)
        .field("EnemyAlive", &E::EnemyAlive)
        .field("currentWaypoint", &E::currentWaypoint)
        .field("anim", &E::anim)
        .field("DeadCamera", &E::DeadCamera)
        .field("Blood", &E::Blood)
        .field("soundCheck", &E::soundCheck)
        .field("ndCheck", &E::ndCheck)
        .field("UpdateCheck", &E::UpdateCheck)
        .field("currentState", &E::currentState)
        .op("SetDestination", &E::SetDestination)
        .op("DeadPlayer", &E::DeadPlayer)
        .op("DeactivateAll", &E::DeactivateAll)
        .op("ClownDie", &E::ClownDie)
        .op("Attack", &E::Attack)
        .op("FadeIIn", &E::FadeIIn)
        .op("FadeOOut", &E::FadeOOut);
    using M = EnemeyMovement;
    // `agent`, `anim`, `audio` and `takerest` are overwritten on the first frame. The component
    // does not look up `target` or `waypoints` itself, so they have to be supplied: without a
    // target `move` is not called, and with an empty list it returns early. `PlayerCaputre` and
    // `OpeningDoor` are empty methods whose names stay bound.
    r.type<M>("EnemeyMovement")
        .field("LookRadius", &M::LookRadius)
        .field("agent", &M::agent)
        .field("rb", &M::rb)
        .field("target", &M::target)
        .field("anim", &M::anim)
        .field("audio", &M::audio)
        .field("DeadSound", &M::DeadSound)
        .field("waypoints", &M::waypoints)
        .field("currentWaypoint", &M::currentWaypoint)
        .field("takerest", &M::takerest)
        .field("Door", &M::Door)
        .field("isalive", &M::isalive)
        .field("isDead", &M::isDead)
        .field("iswalking", &M::iswalking)
        .field("isrunning", &M::isrunning)
        .field("PlayerCapture", &M::PlayerCapture)
        .field("Camera", &M::Camera)
        .field("FreezeParticle", &M::FreezeParticle)
        .op("Run", &M::Run)
        .op("FaceTarget", &M::FaceTarget)
        .op("FaceWayPoint", &M::FaceWayPoint)
        .op("PlayerCaputre", &M::PlayerCaputre)
        .op("OpeningDoor", &M::OpeningDoor);
    using D = EnemyDirection;
    // The component does not look up `Player` or `Cam` itself: without `Cam` the marker is not
    // placed, and without `Player` the distance reads 0. `MaxDist` starts at 0, and as no distance
    // is below 0, nearness hides nothing until a larger value is given. `WayPoint` and `Distance`
    // are set when the marker is created.
    r.type<D>("EnemyDirection")
        .field("WayPointTemplate", &D::WayPointTemplate)
        .field("WayPoint", &D::WayPoint)
        .field("Distance", &D::Distance)
        .field("Player", &D::Player)
        .field("Cam", &D::Cam)
        .field("MaxDist", &D::MaxDist)
        .field("offSet", &D::offSet)
        .field("IsIndicatorOffTheScreen", &D::IsIndicatorOffTheScreen)
        .field("FindTarget", &D::FindTarget);
}

void registerGrabbing(engine::Registry& r) {
    using C = ChangeDot;
    // `GeneralDoor` is the reference `DoorOpener` reads when the door button is pressed. The
    // crosshair colours are compile-time constants and the shared `Instance` is static, so neither
    // has an entry.
    r.type<C>("ChangeDot")
        .field("camera", &C::camera)
        .field("rayLength", &C::rayLength)
        .field("cross", &C::cross)
        .field("DotText", &C::DotText)
        .field("GeneralDoorButton", &C::GeneralDoorButton)
        .field("GrabButton", &C::GrabButton)
        .field("InteractableButon", &C::InteractableButon)
        .field("GrabObject", &C::GrabObject)
        .field("InteractableObject", &C::InteractableObject)
        .field("GeneralDoor", &C::GeneralDoor)
        .field("CoffageLight", &C::CoffageLight)
        .field("LightBulb", &C::LightBulb)
        .field("Flash", &C::Flash)
        .field("LevelPickables", &C::LevelPickables)
        .op("OnGrabObjectButtonClick", &C::OnGrabObjectButtonClick)
        .op("OnInteractableButtonClick", &C::OnInteractableButtonClick);
    using P = PlayerManager;
    // `grabObj` and `GrabObj` are two members that differ in the case of one letter, so each name
    // must stay paired with its own pointer.
    r.type<P>("PlayerManager")
        .field("grabObj", &P::grabObj)
        .field("GrabObj", &P::GrabObj)
        .field("GrabButton", &P::GrabButton)
        .field("FPSGun", &P::FPSGun)
        .field("GrabingObject", &P::GrabingObject)
        .op("GrabObjects", &P::GrabObjects);
    r.type<GrabThingsScript>("GrabThingsScript").field("GrabMe", &GrabThingsScript::GrabMe);
    r.type<ItemToGrab>("ItemToGrab")
        .field("Grabbed", &ItemToGrab::Grabbed)
        .op("GrabThisItem", &ItemToGrab::GrabThisItem);
    r.type<PicableScript>("PicableScript")
        .field("Picked", &PicableScript::Picked)
        .op("PickUpDrowUp", &PicableScript::PickUpDrowUp);
    // The trigger name belongs to this component and not to the door, so the doors opened through
    // one `DoorOpener` must share it; it starts as "open".
    r.type<DoorOpener>("DoorOpener")
        .field("trigger", &DoorOpener::trigger)
        .op("OpenAimedDoor", &DoorOpener::OpenAimedDoor);
    r.type<AimedGrab>("AimedGrab").op("GrabAimedItem", &AimedGrab::GrabAimedItem);
    r.type<GrabEvents>("GrabEvents").field("onGrab", &GrabEvents::onGrab);
    using I = InventoryPannelManager;
    r.type<I>("InventoryPannelManager")
        .field("Gdata", &I::Gdata)
        .field("Lamp1", &I::Lamp1)
        .field("Lamp2", &I::Lamp2)
        .field("Lamp3", &I::Lamp3)
        .field("mobile", &I::mobile)
        .field("Laptop", &I::Laptop)
        .field("DiamondRing", &I::DiamondRing)
        .field("ChestBox", &I::ChestBox)
        .field("Cashbox", &I::Cashbox)
        .field("Lcd", &I::Lcd)
        .field("MicorWave", &I::MicorWave)
        .op("InventoryManagement", &I::InventoryManagement)
        .op("UpdateInventory", &I::UpdateInventory);
}

void registerTriggers(engine::Registry& r) {
    using V = CCTVCameraHandling;
    r.type<V>("CCTVCameraHandling")
        .field("CameraMovingPart", &V::CameraMovingPart)
        .field("check", &V::check)
        .op("MoveCamera", &V::MoveCamera)
        .op("StopSound", &V::StopSound);
    r.type<BabyController>("BabyController")
        .field("anim", &BabyController::anim)
        .op("OnDrink", &BabyController::OnDrink);
    // `check` is also a field name of `CCTVCameraHandling`; the member pointer ties this one to
    // its own class.
    r.type<MarkerControllerScript>("MarkerControllerScript").field("check", &MarkerControllerScript::check);
    // These three are registered by type name alone: with no field or operation listed, their
    // entries offer nothing to load or bind.
    r.type<FirstCatch>("FirstCatch");
    r.type<FirstEnter>("FirstEnter");
    r.type<JumpScarsController>("JumpScarsController");
}

void registerPresentation(engine::Registry& r) {
    using O = ObjectiveHandler;
    r.type<O>("ObjectiveHandler")
        .field("ObjectiveDescriptions", &O::ObjectiveDescriptions)
        .field("ObjDesText", &O::ObjDesText)
        .field("_text", &O::_text)
        .field("letterPause", &O::letterPause)
        .field("OkButton", &O::OkButton)
        .field("message", &O::message)
        .op("WriteText", &O::WriteText);
    r.type<HelpManager>("HelpManager")
        .field("HelpTransforms", &HelpManager::HelpTransforms)
        .field("Arrow", &HelpManager::Arrow)
        .field("ArrowPostion", &HelpManager::ArrowPostion)
        .op("AssignHelp", &HelpManager::AssignHelp);
    r.type<FadeIn>("FadeIn")
        .field("FadeImage", &FadeIn::FadeImage)
        .op("StartFading", &FadeIn::StartFading)
        .op("FadeOut", &FadeIn::FadeOut);
    // The class name itself begins with a lower-case letter, and the registered name matches it.
    r.type<eyeOpener>("eyeOpener");
    r.type<Footsteps>("Footsteps")
        .field("clip", &Footsteps::clip)
        .field("stepInterval", &Footsteps::stepInterval)
        .field("minSpeed", &Footsteps::minSpeed)
        .field("maxSpeed", &Footsteps::maxSpeed);
}

} // namespace

// The helpers above have internal linkage, so this is the way in from other files. A type added to
// an existing helper needs no change here; a new helper has to be called here or its types stay
// unregistered.
void registerEscapeTypes(engine::Registry& registry) {
    registerEnemies(registry);
    registerGrabbing(registry);
    registerTriggers(registry);
    registerPresentation(registry);
}

} // namespace crater
