/*
 * Overlap stays remember the latest item in reach and show the grab button; GrabObjects then
 * consumes that remembered item. GrabObj links the two: it is set by a stay and cleared by the
 * grab.
 */
#include "game/escape/player_manager.h"

#include "engine/core/log.h"
#include "game/escape/escape_calls.h"
#include "game/escape/grab_things_script.h"
#include "game/shell/click_effect.h"

namespace crater {
namespace {

// The level in which a grab hands the player the gun.
constexpr int kGunLevel = 5;

} // namespace

void PlayerManager::onCreate() {
    if (!Instance) Instance = object().getComponentRef<PlayerManager>();
}

void PlayerManager::onOverlapStay(engine::Object& other) {
    if (!other.hasTag("itemstoGrab")) return;
    auto* item = other.getComponent<GrabThingsScript>();
    // The item's own trigger must also have seen the player, so the button waits for both sides.
    if (!item || !item->GrabMe) return;
    GrabObj = true;
    GrabingObject = other.ref();
    if (auto* button = GrabButton.get()) button->setActive(true);
}

void PlayerManager::onOverlapEnd(engine::Object&) {
    // The end of any overlap hides the button; a later stay with a ready item shows it again.
    if (auto* button = GrabButton.get()) button->setActive(false);
}

void PlayerManager::GrabObjects() {
    if (GrabObj) {
        if (auto* button = GrabButton.get()) button->setActive(false);
        GrabObj = false;
        grabObj -= 1;
        engine::Log::info("grabObjec===" + std::to_string(grabObj));
        if (auto* item = GrabingObject.get()) item->setActive(false);
    }
    // This and the clip do not depend on GrabObj, so they run on each call.
    if (selectedLevel() == kGunLevel)
        if (auto* gun = FPSGun.get()) gun->setActive(true);
    playCatalogueEffect(&AudioClipsSource::grab);
}

} // namespace crater
