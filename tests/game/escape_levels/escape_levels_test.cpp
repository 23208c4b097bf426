#include "engine/anim/animator.h"
#include "engine/character/first_person_rig.h"
#include "engine/input/key_codes.h"
#include "engine/nav/nav_area.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/escape/change_dot.h"
#include "game/escape/door_opener.h"
#include "game/planet/game_play_handler.h"
#include "game/progression/ui_manager.h"
#include "tests/support/level_content.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

// The escape game's levels played alone, with the clips its levels play.
std::string escapeContentDir() {
    static const std::string dir = makeLevelContent(
        "escape", {"GenericButtonClip", "grab", "Door", "PowerButton", "SirenHead", "PlayerDead"});
    return dir;
}

class EscapeLevel : public ::testing::Test {
  protected:
    // Called again by the tests that play every level: each level gets a fresh world.
    void SetUp() override {
        s_.reset();
        Options options;
        options.game = "escape";
        options.contentDir = escapeContentDir();
        s_ = std::make_unique<Scenario>(options);
        ASSERT_TRUE(s_->load("Boot"));
    }

    void play(int level) {
        GameManager::Instance->SelectedMode = 1;
        GameManager::Instance->SelectedLevel = level;
        s_->world().loadScene("GamePlay");
        s_->frame();
        s_->frame();
        ASSERT_TRUE(UIManager::Instance);
        s_->frame(); // the level's navigation surface bakes on its first frame
    }

    Scenario& s() { return *s_; }
    // The inventory entries shown, in the panel's order.
    std::vector<std::string> inventoryShown() {
        std::vector<std::string> shown;
        if (auto* panel = s_->find("vUi/Inventory"))
            for (const auto& entry : panel->children())
                if (entry->activeOwn()) shown.push_back(entry->name());
        return shown;
    }
    engine::Object& player() { return *s_->find("Player"); }
    // Searches see only active objects; the levels not played stay inactive below "Levels".
    engine::Object& levelRoot(int level) {
        return *s_->find("Levels")->findChild("Level" + std::to_string(level));
    }
    bool completeOpen() { return s_->find("Panels/LevelCompletePanel") != nullptr; }
    bool failedOpen() { return s_->find("Panels/LevelFailedPanel") != nullptr; }

    std::unique_ptr<Scenario> s_;
};

constexpr int kLevels = 9;

// The player's feet: the rig stands at eye height above them.
engine::Vec3 feet(const engine::Object& o) {
    return o.position() - engine::Vec3(0.0f, 1.6f, 0.0f);
}

// The shortest walk on the level's navigation surface from the player's feet to its exit volume.
std::vector<engine::Vec3> pathToExit(Scenario& s, int level) {
    std::vector<engine::Vec3> corners;
    auto* area = engine::NavArea::current(s.world());
    if (!area || !area->ensureBuilt()) return corners;
    auto* exit = s.find("Levels/Level" + std::to_string(level) + "/Exit");
    if (!exit) return corners;
    auto* player = s.find("Player");
    area->mesh()->findPath(feet(*player), exit->position() - engine::Vec3(0.0f, 1.2f, 0.0f), corners);
    return corners;
}

// Every shipped level sets up with no content error: its root is active, the rig stands at its start,
// the HUD and the countdown run.
TEST_F(EscapeLevel, EveryLevelSetsUpAtItsStart) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        SetUp();
        play(level);
        EXPECT_TRUE(levelRoot(level).activeInTree());
        for (int other = 1; other <= kLevels; ++other) {
            if (other != level) {
                EXPECT_FALSE(levelRoot(other).activeInTree()) << other;
            }
        }
        EXPECT_LT(glm::distance(player().position(), levelRoot(level).position()), 0.05f);
        EXPECT_TRUE(s().find("vUi")->activeInTree());
        EXPECT_TRUE(s().find("TimeHandler")->activeInTree());
        EXPECT_FALSE(s().log().containsPrefix("Content error"))
            << ::testing::PrintToString(s().log().texts());
    }
}

// On every level the navigation surface baked from the rooms' colliders leads from the start to the
// exit, and the way is longer than the straight line only where the rooms make it so.
TEST_F(EscapeLevel, TheNavigationSurfaceLeadsFromTheStartToTheExit) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        SetUp();
        play(level);
        auto path = pathToExit(s(), level);
        ASSERT_GE(path.size(), 2u);
        auto* exit = s().find("Levels/Level" + std::to_string(level) + "/Exit");
        EXPECT_LT(glm::distance(path.back(), exit->position() - engine::Vec3(0, 1.2f, 0)), 0.5f);
        EXPECT_LT(glm::distance(path.front(), feet(player())), 0.5f);
    }
}

// A player who walks the path (W held, turned towards the next corner) reaches the exit volume, the
// level completes and its number is recorded as mode-1 progress and saved.
TEST_F(EscapeLevel, WalkingThePathCompletesTheLevelAndRecordsProgress) {
    std::vector<std::vector<std::string>> collected;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        SetUp();
        GameManager::Instance->GData->LevelCompleted = level - 1;
        play(level);
        auto path = pathToExit(s(), level);
        ASSERT_GE(path.size(), 2u);
        std::size_t next = 1;
        for (int frame = 0; frame < 60 * 40 && !completeOpen(); ++frame) {
            engine::Vec3 to = path[next] - feet(player());
            to.y = 0.0f;
            if (glm::length(to) < 0.3f && next + 1 < path.size()) ++next;
            if (glm::length(to) > 1e-3f)
                player().setRotation(engine::angleAxis(glm::degrees(std::atan2(-to.x, -to.z)), engine::kUp));
            s().frame([](engine::InputState& in) { in.keyDown(engine::keys::W); });
        }
        ASSERT_TRUE(completeOpen()) << "stopped at " << ::testing::PrintToString(player().position());
        collected.push_back(inventoryShown());
        s().run(0.5);
        EXPECT_EQ(GameManager::Instance->GData->LevelCompleted, level);
        EXPECT_NE(s().prefsText().find(R"(\"LevelCompleted\":)" + std::to_string(level) + ","),
                  std::string::npos)
            << s().prefsText();
    }
    // What lies on the way is collected into the inventory (level 3's lamp is in its exit room); what
    // lies on a shelf is left to the grab button.
    const std::vector<std::vector<std::string>> expected = {
        {}, {}, {"Lamp1"}, {}, {}, {"Lamp2"}, {"Lamp3", "DiamondRing"}, {"mobile"}, {"Cashbox", "MicorWave"}};
    EXPECT_EQ(collected, expected);
}

// Level 1: the crosshair rests on "Pickup" from the start, so the grab button shows once the objective
// panel is closed; a player who grabs it and walks straight ahead reaches the exit within 15 s.
TEST_F(EscapeLevel, Level1GrabThePickupThenWalkStraightToTheExit) {
    play(1);
    s().run(0.5);
    ASSERT_TRUE(s().find("Panels/ObjectivePanel"));
    ASSERT_TRUE(s().tap("ObjectiveOkButton"));
    s().run(0.5);
    EXPECT_FALSE(s().find("Panels/ObjectivePanel"));
    ASSERT_TRUE(s().find("GrabButton")) << "the crosshair is not on the pickup";
    EXPECT_EQ(ChangeDot::Instance->GrabObject.get(), s().find("Levels/Level1/Pickup"));
    ASSERT_TRUE(s().tap("GrabButton"));
    EXPECT_FALSE(s().find("Levels/Level1/Pickup"));
    double begin = s().world().time().realTime();
    for (int i = 0; i < 60 * 15 && !completeOpen(); ++i)
        s().frame([](engine::InputState& in) { in.keyDown(engine::keys::W); });
    EXPECT_TRUE(completeOpen());
    EXPECT_LT(s().world().time().realTime() - begin, 15.0);
}

// Level 2: a player who stands still at the start is found and caught by the chasing enemy within 60 s,
// and the level fails.
TEST_F(EscapeLevel, Level2StandingStillIsCaughtWithin60Seconds) {
    play(2);
    EXPECT_TRUE(s().runUntil([&] { return s().log().contains("Catched"); }, 60.0));
    EXPECT_TRUE(s().runUntil([&] { return failedOpen(); }, 6.0));
    // The shell's failed panel in the escape game's words.
    auto* title = s().find("Panels/LevelFailedPanel/Box/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "CAUGHT");
}

// Level 3: a surveillance camera watches the corridor straight ahead of the start: walking straight
// ahead is seen within 10 s, and the level fails.
TEST_F(EscapeLevel, Level3WalkingStraightAheadIsSeenByTheCamera) {
    play(3);
    s().run(0.5);
    ASSERT_TRUE(s().tap("ObjectiveOkButton"));
    bool seen = false;
    for (int i = 0; i < 60 * 10 && !seen; ++i) {
        s().frame([](engine::InputState& in) { in.keyDown(engine::keys::W); });
        seen = s().log().contains("CaughtByCamera");
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(s().runUntil([&] { return failedOpen(); }, 3.0));
}

// The chasing enemies' "Way" points lie on the navigation surface of their level.
TEST_F(EscapeLevel, EveryWaypointLiesOnTheNavigationSurface) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        SetUp();
        play(level);
        auto* area = engine::NavArea::current(s().world());
        ASSERT_TRUE(area && area->ensureBuilt());
        for (auto* way : s().world().findAllTagged("Way")) {
            auto on = area->mesh()->closestPoint(way->position(), 0.5f);
            ASSERT_TRUE(on) << way->name();
            EXPECT_LT(glm::distance(*on, way->position()), 0.3f) << way->name();
        }
    }
}

// Level 4 has two shut side rooms: aimed at, a door shows the door button, and the button raises that
// door's shutter alone, with the door clip; the other door stays shut. With no door aimed at, the door
// step does nothing.
TEST_F(EscapeLevel, TheDoorButtonOpensOnlyTheDoorAimedAt) {
    for (int aimed : {1, 2}) {
        SCOPED_TRACE(aimed);
        SetUp();
        play(4);
        s().run(0.5);
        ASSERT_TRUE(s().tap("ObjectiveOkButton"));
        s().run(0.5);
        auto* opener = s().find("Interaction")->getComponent<DoorOpener>();
        opener->OpenAimedDoor();
        engine::Object* door = s().find("Levels/Level4/Door" + std::to_string(aimed));
        engine::Object* other = s().find("Levels/Level4/Door" + std::to_string(3 - aimed));
        ASSERT_TRUE(door && other);
        const engine::Vec3 shut = door->position();
        const engine::Vec3 otherShut = other->position();
        engine::Vec3 standing = shut + engine::Vec3(-1.5f, 0.0f, 0.0f);
        standing.y = player().position().y;
        player().setPosition(standing);
        player().setRotation(engine::angleAxis(-90.0f, engine::kUp)); // facing +x, the room's side
        s().run(0.2);
        EXPECT_EQ(ChangeDot::Instance->GeneralDoor.get(), door);
        EXPECT_EQ(playsOf(s(), "Door"), 0) << "nothing aimed at before";
        ASSERT_TRUE(s().tap("DoorButton"));
        s().run(1.5);
        EXPECT_EQ(door->getComponent<engine::Animator>()->currentState(), "open");
        EXPECT_NEAR(door->position().y - shut.y, 2.5f, 0.05f);
        EXPECT_EQ(other->getComponent<engine::Animator>()->currentState(), "closed");
        EXPECT_EQ(other->position(), otherShut);
        EXPECT_EQ(playsOf(s(), "Door"), 1);
    }
}

// The later levels keep one thing to collect on a wall shelf at eye height: facing it shows the grab
// button, and the grab enters it in the inventory and takes it off the shelf with the grab clip.
TEST_F(EscapeLevel, AnAimedGrabOfAShelfItemEntersItInTheInventory) {
    struct Case {
        int level;
        const char* item;
    };
    for (Case c : {Case{6, "ChestBox"}, Case{8, "Laptop"}, Case{9, "Lcd"}}) {
        SCOPED_TRACE(c.item);
        SetUp();
        play(c.level);
        s().run(0.5);
        ASSERT_TRUE(s().tap("ObjectiveOkButton"));
        s().run(0.5);
        const std::string path = "Levels/Level" + std::to_string(c.level) + "/Shelf1/Stash" + c.item;
        engine::Object* stash = s().find(path);
        ASSERT_TRUE(stash);
        engine::Vec3 standing = stash->position() + engine::Vec3(1.6f, 0.0f, 0.0f);
        standing.y = player().position().y;
        player().setPosition(standing);
        player().setRotation(engine::angleAxis(90.0f, engine::kUp)); // facing -x, the shelf's wall
        s().run(0.2);
        EXPECT_TRUE(inventoryShown().empty());
        ASSERT_TRUE(s().find("GrabButton")) << "the crosshair is not on the shelf's item";
        ASSERT_TRUE(s().tap("GrabButton"));
        EXPECT_EQ(inventoryShown(), std::vector<std::string>{c.item});
        EXPECT_FALSE(s().find(path));
        EXPECT_EQ(playsOf(s(), "grab"), 1);
        s().run(0.2);
        EXPECT_FALSE(s().find("GrabButton"));
    }
}

// The rig's walk plays a step about every 0.45 s through the sound service; standing still plays
// none, and with the sound switched off the walk is silent.
TEST_F(EscapeLevel, WalkingPlaysFootstepsAndStandingOrSoundOffPlaysNone) {
    struct Case {
        const char* name;
        bool soundOff;
        double walk;
        int steps;
    };
    for (Case c : {Case{"standing", false, 0.0, 0}, Case{"walking 2 s", false, 2.0, 5},
                   Case{"walking 1 s", false, 1.0, 3}, Case{"sound off", true, 2.0, 0}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        play(5);
        s().run(0.5);
        ASSERT_TRUE(s().tap("ObjectiveOkButton"));
        s().run(0.5); // the panel closes
        if (c.soundOff) {
            ASSERT_TRUE(s().tap("SoundButton"));
            ASSERT_TRUE(s().log().contains("Effects StatusFalse"));
        }
        s().run(1.5);
        EXPECT_EQ(playsOf(s(), "Footsteps"), 0) << "the rig stood at its start";
        const engine::Vec3 start = player().position();
        for (int i = 0; i < static_cast<int>(c.walk * 60 + 0.5); ++i)
            s().frame([](engine::InputState& in) { in.keyDown(engine::keys::W); });
        s().frame([](engine::InputState& in) { in.keyUp(engine::keys::W); });
        s().run(2.0);
        EXPECT_NEAR(glm::distance(player().position(), start), 3.2 * c.walk, 0.2);
        EXPECT_EQ(playsOf(s(), "Footsteps"), c.steps);
    }
}

// Level 5 hands out the gun: beside the gun case the proximity grab button shows, and pressing it
// puts the gun in the player's hands.
TEST_F(EscapeLevel, Level5TheProximityGrabHandsOutTheGun) {
    play(5);
    s().run(0.5);
    ASSERT_TRUE(s().tap("ObjectiveOkButton"));
    s().run(0.5); // the panel closes
    engine::Object* gunCase = s().find("Levels/Level5/GunCase");
    ASSERT_TRUE(gunCase);
    engine::Vec3 beside = gunCase->position() + engine::Vec3(0.6f, 0.0f, 0.0f);
    beside.y = player().position().y;
    player().setPosition(beside);
    EXPECT_TRUE(s().runUntil([&] { return s().find("PickButton") != nullptr; }, 1.0));
    ASSERT_TRUE(s().tap("PickButton"));
    EXPECT_TRUE(s().find("Player/Eyes/Gun"));
    EXPECT_FALSE(s().find("Levels/Level5/GunCase"));
}

} // namespace
} // namespace crater::testing
