/*
 * Casts a ray from the camera each frame and turns the hit into a crosshair colour, a visible
 * button and a remembered target. The button handlers act later on that remembered target, not on
 * a new ray. Without a camera the frame changes nothing, so the last aim stays.
 */
#include "game/escape/change_dot.h"

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_view.h"
#include "engine/tween/tween_system.h"
#include "game/escape/escape_calls.h"
#include "game/escape/item_to_grab.h"
#include "game/progression/ui_manager.h"
#include "game/shell/click_effect.h"

namespace crater {
namespace {

void setActive(const engine::Ref<engine::Object>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

// Compares layer masks, so the test depends on the object's layer; the "Interactable" tag checked
// in aimAt is a separate thing.
bool onInteractionLayer(const engine::Object& object) {
    return (engine::Layers::mask(object.layer()) & engine::Layers::mask({"Interactable"})) != 0;
}

} // namespace

void ChangeDot::onCreate() {
    // The first one created keeps the slot; a later one stays alive but is not registered.
    if (!Instance) Instance = object().getComponentRef<ChangeDot>();
}

void ChangeDot::onFrame() {
    auto* eye = camera.get();
    if (!eye) return;
    auto hit =
        engine::physicsOf(world()).raycast(eye->position(), eye->forward(), static_cast<float>(rayLength));
    // A hit whose object is already gone counts as no hit.
    auto* target = hit ? hit->object.get() : nullptr;
    if (!target) {
        clearAim();
        return;
    }
    engine::Log::info(target->name() + "In check");
    if (onInteractionLayer(*target)) {
        aimAt(*target);
        return;
    }
    // An object on another layer still blocks the ray, so an item behind it cannot be aimed at.
    clearButtons();
    engine::Log::info(target->name() + "Out check");
    setCross(kWhite);
}

// The tag picks the button and the slot for the target. A hit on the layer with none of the three
// tags only turns the cross red.
void ChangeDot::aimAt(engine::Object& hit) {
    setCross(kRed);
    if (hit.hasTag("door")) {
        setActive(GeneralDoorButton, true);
        GeneralDoor = hit.ref();
    } else if (hit.hasTag("Usable")) {
        setActive(GrabButton, true);
        GrabObject = hit.ref();
    } else if (hit.hasTag("Interactable")) {
        InteractableObject = hit.ref();
        setActive(InteractableButon, true);
    }
}

void ChangeDot::clearAim() {
    clearButtons();
    setCross(kWhite);
}

// Buttons and targets are dropped together, so a click arriving after the aim is lost finds an
// empty reference and the handlers return.
void ChangeDot::clearButtons() {
    setActive(GeneralDoorButton, false);
    setActive(GrabButton, false);
    setActive(InteractableButon, false);
    InteractableObject.reset();
    GrabObject.reset();
    GeneralDoor.reset();
}

void ChangeDot::setCross(engine::Color color) {
    if (auto* image = cross.get()) image->setColor(color);
}

// The object's name decides what is grabbed, and a name not listed here changes nothing. Each
// listed one takes 1 off LevelPickables and plays the grab sound; "Pickup" also opens the shooting
// panel on level 1, while a doll or bear is handed to its own ItemToGrab.
void ChangeDot::OnGrabObjectButtonClick() {
    engine::Log::info("Grabber");
    auto* grabbed = GrabObject.get();
    if (!grabbed) return;
    const std::string& name = grabbed->name();
    if (name == "Pickup") {
        LevelPickables -= 1;
        playCatalogueEffect(&AudioClipsSource::grab);
        auto* ui = UIManager::Instance.get();
        if (selectedLevel() == 1 && ui)
            if (auto* panel = ui->ShootingPanel.get()) panel->setActive(true);
    } else if (name == "Doll" || name == "Bear") {
        LevelPickables -= 1;
        if (auto* item = grabbed->getComponent<ItemToGrab>()) item->GrabThisItem();
        playCatalogueEffect(&AudioClipsSource::grab);
    } else if (name == "Ammo_AK47") {
        engine::Log::info("Check C=Grabber");
        LevelPickables -= 1;
        playCatalogueEffect(&AudioClipsSource::grab);
    }
}

// Responds only to an object named exactly "Lever"; other interactable targets are ignored.
void ChangeDot::OnInteractableButtonClick() {
    auto* used = InteractableObject.get();
    if (!used || used->name() != "Lever") return;
    pullLever(*used);
}

// Handle, light and bulb are each optional: a missing one skips its own effect, while the sound
// and the objective count still happen.
void ChangeDot::pullLever(engine::Object& lever) {
    playCatalogueEffect(&AudioClipsSource::PowerButton);
    // The first child is taken as the moving handle, so the order of the lever's children matters.
    if (auto* handle = lever.child(0))
        engine::tweensOf(world()).rotateLocal(*handle, engine::eulerDegrees({0.0f, 90.0f, 180.0f}), 1.0f);
    setActive(CoffageLight, true);
    if (auto* bulb = LightBulb.get())
        if (auto* view = bulb->getComponent<engine::MeshView>())
            view->material.setColor("_Color", kBulbYellow);
    addLevelObjective();
}

} // namespace crater
