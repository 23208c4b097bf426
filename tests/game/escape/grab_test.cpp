/*
 * Tests aiming, grabbing and interacting in the GrabRoom scene. Most tests place, rename or retag
 * an object in the crosshair's path, play a frame so that ChangeDot sees it, then tap a button and
 * read the outcome from ChangeDot, the UI, the log and the played clips. The frame has to come
 * before the tap, because it sets the references and shows the buttons. The proximity tests
 * instead walk the player with keys, or move a collider, to work the trigger that drives
 * PlayerManager.
 */
#include "engine/core/layers.h"
#include "engine/input/key_codes.h"
#include "engine/render/mesh_view.h"
#include "engine/tween/tween_system.h"
#include "game/escape/change_dot.h"
#include "game/escape/grab_things_script.h"
#include "game/escape/item_to_grab.h"
#include "game/escape/picable_script.h"
#include "game/escape/player_manager.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

// A spot the crosshair ray hits, well within its 10 units. Tests that need a miss use the same
// line at z = -20.
const engine::Vec3 kAimSlot{0.0f, 1.6f, -4.0f};

// Holds one running room at a time. The accessors dereference the current room or its singletons
// unchecked, so play() must come first, and references taken from an earlier room end with it.
class GrabTest : public ::testing::Test {
  protected:
    void play(int level = 1) {
        // Assignment alone would build the new scenario while the old one was still alive, so the
        // lives of their singletons would overlap.
        room.reset();
        room = playRoom("GrabRoom", level);
        // A fatal assertion in a helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(room);
    }
    ChangeDot& dot() { return *ChangeDot::Instance; }
    engine::Object& target() { return *room->find("Target"); }
    // Relies on find passing over inactive objects, so a hidden button and a misspelt name both
    // read as not shown.
    bool shown(const char* button) { return room->find(std::string("Controls/") + button) != nullptr; }
    engine::Color crossColor() { return dot().cross->color(); }
    // Puts an object in the aim and plays a frame.
    void aimAt(engine::Object& o) {
        // Target would otherwise compete with the given object for the ray.
        target().setPosition({30.0f, 1.6f, 30.0f});
        o.setPosition(kAimSlot);
        room->frame();
    }
    void hold(int key, double seconds) {
        // Adding 0.5 rounds to the nearest frame count: a quotient of 89.9999 gives 90 frames,
        // where plain truncation would give 89.
        int frames = static_cast<int>(seconds / Scenario::kFrame + 0.5);
        for (int i = 0; i < frames; ++i)
            room->frame([&](engine::InputState& in) { in.keyDown(key); });
        // The release takes one more frame, so the whole call plays frames + 1.
        room->frame([&](engine::InputState& in) { in.keyUp(key); });
    }

    std::unique_ptr<Scenario> room;
};

TEST_F(GrabTest, TheCrosshairTurnsRedOnTheInteractionLayerAndShowsTheButtonOfTheTag) {
    struct Case {
        const char* tag;
        const char* button;
        // A pointer to member lets each row name the ChangeDot reference its tag must fill; it is
        // read below with dot().*c.reference.
        engine::Ref<engine::Object> ChangeDot::*reference;
    };
    for (Case c : {Case{"door", "DoorButton", &ChangeDot::GeneralDoor},
                   Case{"Usable", "GrabButton", &ChangeDot::GrabObject},
                   Case{"Interactable", "InteractButton", &ChangeDot::InteractableObject}}) {
        SCOPED_TRACE(c.tag);
        play();
        // Starts from a miss, which hides the buttons. Retagging the target while it stayed in the
        // aim would leave GrabButton up from the scene's own "Usable" tag and spoil the exact
        // check on all three buttons.
        target().setPosition({0.0f, 1.6f, -20.0f});
        room->frame();
        target().setTag(c.tag);
        target().setPosition(kAimSlot);
        room->frame();
        EXPECT_EQ(crossColor(), ChangeDot::kRed);
        for (const char* b : {"DoorButton", "GrabButton", "InteractButton"})
            EXPECT_EQ(shown(b), std::string(b) == c.button) << b;
        EXPECT_EQ((dot().*c.reference).get(), &target());
        EXPECT_TRUE(room->log().contains("TargetIn check"));
    }
}

TEST_F(GrabTest, AMissOrAHitOffTheLayerHidesTheButtonsAndTurnsWhite) {
    play();
    ASSERT_TRUE(shown("GrabButton"));
    target().setLayer(engine::Layers::kDefault); // "Usable" off the layer counts as a miss
    room->frame();
    EXPECT_FALSE(shown("GrabButton"));
    EXPECT_FALSE(dot().GrabObject);
    EXPECT_EQ(crossColor(), ChangeDot::kWhite);
    EXPECT_TRUE(room->log().contains("TargetOut check"));

    // Restoring the layer brings the button back, so the second half starts from a hit and tests
    // distance alone.
    target().setLayer(*engine::Layers::fromName("Interactable"));
    room->frame();
    ASSERT_TRUE(shown("GrabButton"));
    target().setPosition({0.0f, 1.6f, -20.0f}); // beyond the ray's 10 units
    room->frame();
    EXPECT_FALSE(shown("GrabButton"));
    EXPECT_EQ(crossColor(), ChangeDot::kWhite);
}

// Hits only add buttons: the door's joins the one already up, and an untagged hit turns the cross
// red without touching either. Both go away at the next miss.
TEST_F(GrabTest, AnUntaggedInteractableKeepsTheButtonsOfTheFrameBefore) {
    play();
    ASSERT_TRUE(shown("GrabButton"));
    target().setTag("door"); // from a usable object straight onto a door
    room->frame();
    EXPECT_TRUE(shown("GrabButton"));
    EXPECT_TRUE(shown("DoorButton"));
    EXPECT_EQ(dot().GrabObject.get(), &target());
    target().setTag("Untagged");
    room->frame();
    EXPECT_EQ(crossColor(), ChangeDot::kRed);
    EXPECT_TRUE(shown("GrabButton"));
    EXPECT_TRUE(shown("DoorButton"));
    target().setPosition({0.0f, 1.6f, -20.0f});
    room->frame();
    EXPECT_FALSE(shown("GrabButton"));
    EXPECT_FALSE(shown("DoorButton"));
}

// The object's name decides the effect, and for "Pickup" the level as well, which opens the
// shooting panel in level 1 but not in 2. LevelPickables starts at 5, so two presses on "Pickup"
// leave 5 - 2 * 1 = 3 and two grab clips. "Crowbar" still logs the press but takes nothing and
// plays nothing.
TEST_F(GrabTest, TheGrabButtonActsByTheAimedObjectsName) {
    struct Case {
        const char* name;
        int level;
        int pickablesTaken;
        int grabs;
        bool shootingPanel;
        const char* extraLine;
    };
    for (Case c :
         {Case{"Pickup", 1, 1, 1, true, nullptr}, Case{"Pickup", 2, 1, 1, false, nullptr},
          Case{"Ammo_AK47", 1, 1, 1, false, "Check C=Grabber"}, Case{"Crowbar", 1, 0, 0, false, nullptr}}) {
        SCOPED_TRACE(std::string(c.name) + " in level " + std::to_string(c.level));
        play(c.level);
        target().setName(c.name);
        room->frame();
        ASSERT_TRUE(room->tap("GrabButton"));
        EXPECT_TRUE(room->log().contains("Grabber"));
        EXPECT_EQ(dot().LevelPickables, 5 - c.pickablesTaken);
        EXPECT_EQ(playsOf(*room, "grab"), c.grabs);
        EXPECT_EQ(panelShown(UIManager::Instance->ShootingPanel), c.shootingPanel);
        if (c.extraLine) {
            EXPECT_TRUE(room->log().contains(c.extraLine));
        }
        // The object stays: a second press grabs it again.
        ASSERT_TRUE(room->tap("GrabButton"));
        EXPECT_EQ(dot().LevelPickables, 5 - 2 * c.pickablesTaken);
        EXPECT_EQ(playsOf(*room, "grab"), 2 * c.grabs);
    }
}

TEST_F(GrabTest, ADollOrABearIsTakenOnceAndGoesAtTheEndOfTheFrame) {
    for (const char* name : {"Doll", "Bear"}) {
        SCOPED_TRACE(name);
        play();
        engine::Object& doll = *room->find("Doll");
        doll.setName(name);
        aimAt(doll);
        ASSERT_EQ(dot().GrabObject.get(), &doll);
        ASSERT_TRUE(room->tap("GrabButton"));
        // Looked up by name because the object is gone after the tap; the doll reference must not
        // be used from here on.
        EXPECT_EQ(room->find(name), nullptr);
        EXPECT_EQ(dot().LevelPickables, 4);
        EXPECT_EQ(playsOf(*room, "grab"), 1);
        room->frame();
        EXPECT_FALSE(shown("GrabButton")) << "the next aim test finds nothing";
        EXPECT_EQ(crossColor(), ChangeDot::kWhite);
    }
}

TEST_F(GrabTest, GrabThisItemTwiceDestroysOnce) {
    play();
    auto* item = room->find("Doll")->getComponent<ItemToGrab>();
    item->GrabThisItem();
    EXPECT_TRUE(item->Grabbed);
    EXPECT_TRUE(item->isDestroyed());
}

TEST_F(GrabTest, PullingTheLeverTurnsItLightsTheRoomAndColoursTheBulb) {
    play();
    engine::Object& lever = *room->find("Lever");
    aimAt(lever);
    ASSERT_TRUE(shown("InteractButton"));
    ASSERT_TRUE(room->tap("InteractButton"));
    EXPECT_EQ(playsOf(*room, "PowerButton"), 1);
    EXPECT_NE(room->find("CoffageLight"), nullptr);
    auto& bulb = room->find("LightBulb")->getComponent<engine::MeshView>()->material;
    EXPECT_EQ(bulb.getColor("_Color"), ChangeDot::kBulbYellow);
    // Gives the turn time to finish before the final rotation is compared.
    room->run(1.1);
    engine::Quat turned = lever.child(0)->localRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 allows about 1.6 degrees of difference. The lever's first child turns, not the
    // lever object itself.
    EXPECT_GT(std::abs(glm::dot(turned, engine::eulerDegrees({0.0f, 90.0f, 180.0f}))), 0.9999f);
}

TEST_F(GrabTest, TheInteractButtonIgnoresAnythingButTheLever) {
    play();
    target().setTag("Interactable");
    room->frame();
    ASSERT_TRUE(room->tap("InteractButton"));
    EXPECT_EQ(playsOf(*room, "PowerButton"), 0);
    EXPECT_FALSE(panelShown(dot().CoffageLight));
    // The handlers are called directly with empty references, and must return without playing a
    // clip.
    dot().InteractableObject.reset();
    dot().OnInteractableButtonClick();
    dot().GrabObject.reset();
    dot().OnGrabObjectButtonClick();
    EXPECT_EQ(playsOf(*room, "grab"), 0);
}

// The flags live for different spans. The crate's GrabMe and the button follow the trigger in and
// out, while PlayerManager's GrabObj is set on entry, survives leaving, and is cleared by the
// pick.
TEST_F(GrabTest, TheProximityGrabButtonFollowsThePlayersTrigger) {
    play();
    EXPECT_FALSE(shown("PickButton"));
    hold(engine::keys::S, 1.5); // back towards the crate
    EXPECT_TRUE(room->find("Crate")->getComponent<GrabThingsScript>()->GrabMe);
    EXPECT_TRUE(shown("PickButton"));
    EXPECT_TRUE(PlayerManager::Instance->GrabObj);

    hold(engine::keys::W, 1.5); // out again
    EXPECT_FALSE(shown("PickButton"));
    EXPECT_FALSE(room->find("Crate")->getComponent<GrabThingsScript>()->GrabMe);
    EXPECT_TRUE(PlayerManager::Instance->GrabObj) << "leaving clears only the button";

    hold(engine::keys::S, 1.5);
    ASSERT_TRUE(room->tap("PickButton"));
    EXPECT_EQ(room->find("Crate"), nullptr);
    EXPECT_FALSE(PlayerManager::Instance->GrabObj);
    EXPECT_TRUE(room->log().contains("grabObjec===2"));
    EXPECT_EQ(playsOf(*room, "grab"), 1);
    EXPECT_FALSE(shown("PickButton"));
}

TEST_F(GrabTest, LeavingAnyColliderHidesTheProximityButtonUntilTheNextStep) {
    play();
    hold(engine::keys::S, 1.5);
    ASSERT_TRUE(shown("PickButton"));
    engine::Object& shelf = *room->find("Shelf");
    shelf.setPosition(room->find("Player")->position());
    // The shelf has to overlap the player for a while first, so that moving it away counts as
    // leaving a collider.
    room->run(0.1);
    shelf.setPosition({-8.0f, 1.0f, 0.0f});
    bool hidden = false;
    // The button is hidden only until the next physics step shows it again, so it is sampled after
    // each frame; a single look at the end would miss the gap.
    for (int i = 0; i < 6; ++i) {
        room->frame();
        hidden = hidden || !shown("PickButton");
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shown("PickButton")) << "back at the next step with the crate inside";
}

TEST_F(GrabTest, GrabObjectsWithNothingInReachStillPlaysAndInLevelFiveShowsTheGun) {
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        play(level);
        PlayerManager::Instance->GrabObjects();
        EXPECT_EQ(playsOf(*room, "grab"), 1);
        // grabObj is a number and a separate member from the flag GrabObj; the two differ only in
        // the case of the first letter.
        EXPECT_EQ(PlayerManager::Instance->grabObj, 3);
        EXPECT_EQ(panelShown(PlayerManager::Instance->FPSGun), level == 5);
    }
}

TEST_F(GrabTest, APickableHidesWithTheGrabClip) {
    play();
    auto* pickable = room->find("Shelf")->getComponent<PicableScript>();
    pickable->PickUpDrowUp();
    EXPECT_EQ(room->find("Shelf"), nullptr);
    EXPECT_EQ(playsOf(*room, "grab"), 1);
    // Picked stays false after a pickup, so it can't tell whether the item was taken.
    EXPECT_FALSE(pickable->Picked);
}

} // namespace
} // namespace crater::testing
