/*
 * Plays levels of the gameplay scene and checks planet damage, the blow-up, weapon selection, the
 * kill quota, saved progress and the end panels. A test loads a level with play(mode, level), then
 * reports damage, kills or presses directly to the level's handlers and runs the clock to see what
 * follows. Values put in the record before play() survive the load, which is how the tests set
 * earlier progress. Waits use runGame() where the game clock moves and s().run() where the time
 * scale is 0, since runGame() counts game time and that stands still when paused.
 */
#include "tests/game/planet/level_fixture.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/planet/shapes_mesh_handler.h"
#include "game/weapons/weapon_controls.h"

#include <algorithm>
#include <optional>

namespace crater::testing {
namespace {

using PlanetLevel = LevelTest;

// Path of the planet that play(1, 1) brings up; it is not active in a test that plays another
// level.
const char* kPlanet = "Levels/Mode1/Level1/Planet";

// Counts whole matching lines, so a test can prove that a panel opened once; a plain search of the
// log would not notice a repeat.
int linesEqual(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

TEST_F(PlanetLevel, SetUpShowsOnlyTheSelectedPlanetWithTheRigAtIt) {
    play(1, 3);
    auto* planet = s().find("Levels/Mode1/Level3/Planet");
    ASSERT_TRUE(planet);
    EXPECT_TRUE(planet->activeInTree());
    EXPECT_EQ(s().find("Planet"), planet); // the one an outside script presses
    EXPECT_FALSE(active("Levels/Mode1/Level1/Planet"));
    // Level 3 exists under both modes, so the mode has to take part in the choice as well as the
    // level number.
    EXPECT_FALSE(active("Levels/Mode2/Level3/Planet"));
    ASSERT_TRUE(active("Weapons"));
    EXPECT_EQ(s().find("Weapons")->position(), planet->position());
    EXPECT_EQ(setup().CurrentPlayer, 1);
    EXPECT_TRUE(active("vUi"));
    EXPECT_TRUE(active("TimeHandler"));
}

TEST_F(PlanetLevel, DamageFillsTheBarSwapsTheModelsAtTheFirstReportAndBlowsUpAt99) {
    play(1, 1);
    std::string p = kPlanet;
    ASSERT_TRUE(active(p + "/Surface"));
    // A report of zero adds no damage and leaves the bar empty, yet it swaps the models: the first
    // report triggers the swap, whatever its amount.
    planet().PlanetDmager(0.0f);
    EXPECT_FALSE(active(p + "/Surface"));
    EXPECT_FALSE(active(p + "/Clouds"));
    EXPECT_TRUE(active(p + "/Damaged"));
    EXPECT_FLOAT_EQ(damageFill(), 0.0f);
    EXPECT_TRUE(s().log().contains("Damage0"));

    // 40 + 40 + 18.9 gives 98.9, just under the limit of 99. The bar shows the damage as a share
    // of 100, hence 0.989, and the last 0.1 below tips it over.
    for (float d : {40.0f, 40.0f, 18.9f})
        planet().PlanetDmager(d);
    EXPECT_NEAR(damageFill(), 0.989f, 1e-4f);
    EXPECT_FALSE(planet().check);
    EXPECT_FALSE(active(p + "/Explosion"));

    planet().PlanetDmager(0.1f);
    // Each report logs the damage before it, as the player's sums read.
    EXPECT_TRUE(s().log().contains("Damage80"));
    EXPECT_TRUE(s().log().contains("Damage98.9"));
    EXPECT_TRUE(planet().check);
    EXPECT_TRUE(active(p + "/Explosion"));
    EXPECT_TRUE(active(p + "/Debris"));
    // The explosion and debris are on in the same frame as the report, but the old models are
    // looked for one frame later, when they must be gone from the scene and not just hidden.
    s().frame();
    for (const char* model : {"/Surface", "/Clouds", "/Damaged", "/Features"})
        EXPECT_EQ(s().find(p + model), nullptr) << model;

    // The readings at 4.9 s and 5.1 s of game time enclose the wait of about five seconds between
    // the blow-up and the complete panel.
    runGame(4.9);
    EXPECT_FALSE(completeOpen());
    runGame(0.2);
    EXPECT_TRUE(completeOpen());
}

// Clip ids the level has asked the audio backend to play so far.
std::vector<std::string> clipsPlayed(engine::World& world) {
    std::vector<std::string> ids;
    // The cast is unchecked, so this needs a world whose audio backend is the silent one, which
    // keeps a list of the clips it was asked to play. Callers compare counts from before and
    // after, as the list may already hold earlier plays.
    auto& backend = static_cast<engine::SilentAudioBackend&>(world.system<engine::AudioSystem>()->backend());
    for (const auto& play : backend.plays())
        ids.emplace_back(play.clipId);
    return ids;
}

// Particles alive in the effect and everything under it.
std::size_t particlesAlive(engine::Object& effect) {
    // An object without an effect adds nothing itself, but its children are still visited, so
    // effects nested at a deeper level are counted too.
    std::size_t n = 0;
    if (auto* particles = effect.getComponent<engine::ParticleEffect>()) n += particles->particles().size();
    for (const auto& child : effect.children())
        n += particlesAlive(*child);
    return n;
}

// The blow-up as the player meets it: the camera shakes and comes to rest where it was, the blow-up
// clip sounds only with sound on, the device vibrates only with vibration on, and the effects keep the
// sky busy until the complete panel.
TEST_F(PlanetLevel, TheBlowUpShakesTheCameraSoundsAndVibratesByTheSwitchesAndFillsTheWaitForThePanel) {
    struct Case {
        bool sound;
        bool vibration;
    };
    for (Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.sound << " vibration " << c.vibration);
        int vibrations = 0;
        engine::Device::setVibrator([&] { ++vibrations; });
        play(1, 1);
        SoundManager::Instance()->setEnableSounds(c.sound);
        gm().Vibration = c.vibration;
        engine::Object& camera = engine::Camera::primary(s().world())->object();
        // Taken as a copy before the blow-up, because the shake moves the camera and the end
        // position is measured against this one.
        const glm::vec3 rest = camera.position();
        auto before = clipsPlayed(s().world());
        // Earlier plays of the clip are counted first, so that a previous round of this loop
        // cannot pass for the sound of this blow-up.
        auto blowUps = std::count(before.begin(), before.end(), "PlanetDestroyer");

        planet().PlanetDmager(99.0f);
        // At 0.2 s the camera must be visibly away from its rest position; at 2.2 s it must be
        // back to within 0.0001, so the shake may not leave it displaced.
        runGame(0.2);
        EXPECT_GT(glm::length(camera.position() - rest), 0.01f);
        auto clips = clipsPlayed(s().world());
        EXPECT_EQ(std::count(clips.begin(), clips.end(), "PlanetDestroyer") - blowUps, c.sound ? 1 : 0);
        EXPECT_EQ(vibrations, c.vibration ? 1 : 0);

        runGame(2.0);
        EXPECT_NEAR(glm::length(camera.position() - rest), 0.0f, 1e-4f);
        runGame(2.5); // 4.7 s after the blow-up: still something to watch
        EXPECT_GT(particlesAlive(*s().find(std::string(kPlanet) + "/Explosion")), 10u);
        EXPECT_FALSE(completeOpen());
        // The vibrator holds a reference to this round's counter, so it is taken out before the
        // counter goes out of scope.
        engine::Device::setVibrator({});
    }
}

// The HUD marks what is in force: the selected laser and bomb (also after the previous-laser button),
// and slow motion while it is on.
TEST_F(PlanetLevel, MarksFollowTheSelectedLaserBombAndSlowMotion) {
    play(1, 1);
    auto& controls = *s().world().findComponent<WeaponControls>(true);
    // Joins the names of the marked buttons with blanks, so comparing with a single name also
    // proves that no other button in the row is marked.
    auto marked = [&](const std::string& row, std::initializer_list<const char*> buttons) {
        std::string out;
        for (const char* b : buttons)
            if (active("vUi/WeaponControls/" + row + "/" + b + "/Selected"))
                out += std::string(out.empty() ? "" : " ") + b;
        return out;
    };
    const auto lasers = {"RedLaserButton", "BlueLaserButton", "GreenLaserButton"};
    const auto bombs = {"FireBombButton", "IceBombButton", "PlasmaBombButton"};
    // A level starts with the bomb thrower, whose controls hide those of the lasers. The laser
    // marks can be active in the tree only after this change.
    setup().ChangePlayer(0);
    controls.ChangeLaser(1);
    s().frame();
    EXPECT_EQ(marked("LaserControls", lasers), "BlueLaserButton");
    // From laser 1 this steps back to 0, the red one; the next call wraps from 0 to the last one,
    // green.
    controls.Previous();
    s().frame();
    EXPECT_EQ(marked("LaserControls", lasers), "RedLaserButton");
    controls.Previous();
    s().frame();
    EXPECT_EQ(marked("LaserControls", lasers), "GreenLaserButton");

    setup().ChangePlayer(1);
    controls.SelectBomb(2);
    s().frame();
    EXPECT_EQ(marked("BombControls", bombs), "PlasmaBombButton");

    const std::string slow = "vUi/TopRight/SlowMotionSlot/On";
    EXPECT_FALSE(active(slow));
    // The same call switches slow motion on and, when repeated, off again; the frame after it lets
    // the HUD catch up.
    ui().ScaleTime();
    s().frame();
    EXPECT_TRUE(active(slow));
    ui().ScaleTime();
    s().frame();
    EXPECT_FALSE(active(slow));
}

TEST_F(PlanetLevel, TheCountdownTurnsRedInItsLastTenSeconds) {
    play(1, 1);
    s().frame();
    auto* timer = s().world().findComponent<TimerScript>(true);
    // Reads the colour anew on each call, so it can be compared with the copy in normal taken
    // before the time left is changed.
    auto colour = [&] { return timer->text->color(); };
    const engine::Color normal = colour();
    // From 11 s the frame still ends above ten seconds and the colour must not change. From 10 s
    // it lies within the last ten, and red must then be high and green low.
    timer->timeLeft = 11.0f;
    s().frame();
    EXPECT_EQ(colour(), normal);
    timer->timeLeft = 10.0f;
    s().frame();
    EXPECT_NE(colour(), normal);
    EXPECT_GT(colour().r, 0.9f);
    EXPECT_LT(colour().g, 0.5f);
}

// First play: the hint on the planet shows on level 1 until the planet takes its first damage, and
// never once a level of the mode is done or on another level.
TEST_F(PlanetLevel, AFirstPlayShowsTheHoldHintUntilTheFirstDamage) {
    const std::string hint = "vUi/HoldHint";
    // Zero means that no level of mode 1 is done, which the hint needs; it has to be set before
    // the level loads.
    record().LevelCompleted = 0;
    play(1, 1);
    s().frame();
    EXPECT_TRUE(active(hint));
    planet().PlanetDmager(0.0f);
    s().frame();
    EXPECT_TRUE(active(hint)); // the first laser report deals nothing yet
    planet().PlanetDmager(12.0f);
    s().frame();
    EXPECT_FALSE(active(hint));

    // No level is done yet, so the level number alone must keep the hint away here. The last part
    // goes back to level 1 with one level done to test the other condition.
    play(1, 2);
    s().frame();
    EXPECT_FALSE(active(hint));
    record().LevelCompleted = 1;
    play(1, 1);
    s().frame();
    EXPECT_FALSE(active(hint));
}

TEST_F(PlanetLevel, ReportsPassing99InOneFrameOpenTheCompletePanelOnce) {
    play(1, 2);
    planet().PlanetDmager(90.0f);
    // 90 + 10 reaches 100 and passes the limit of 99, so the planet blows up here. The next two
    // reports raise the damage to 107, while the bar stays capped at 1.
    planet().PlanetDmager(10.0f);
    planet().PlanetDmager(2.0f);
    planet().PlanetDmager(5.0f); // after the blow-up: only the count and the bar move
    EXPECT_FLOAT_EQ(planet().Damage, 107.0f);
    EXPECT_FLOAT_EQ(damageFill(), 1.0f);
    // Well past the five seconds the panel takes. The single log line then shows that the later
    // reports did not start a second completion.
    runGame(7.0);
    EXPECT_TRUE(completeOpen());
    EXPECT_EQ(linesEqual(s().log().texts(), "LEVEL COMPLETE"), 1);
}

TEST_F(PlanetLevel, CompletingRecordsTheCurrentModesProgressOnlyAndSavesIt) {
    struct Case {
        // The completed pair is the record's LevelCompleted for mode 1 and the mode2 pair its
        // LevelMode2, each before and after the level is won.
        int mode, level, completedBefore, mode2Before, completedAfter, mode2After;
    };
    const Case cases[] = {
        {1, 4, 3, 2, 4, 2}, // a new best in mode 1
        {1, 2, 4, 2, 4, 2}, // replaying an earlier level never lowers it
        {2, 5, 3, 5, 3, 5}, // the same level again (the test is >=)
        {2, 6, 7, 5, 7, 6}, // mode 2 leaves mode 1 alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        record().LevelCompleted = c.completedBefore;
        record().LevelMode2 = c.mode2Before;
        play(c.mode, c.level);
        planet().PlanetDmager(99.0f);
        // Half a second more than the wait between blow-up and complete panel, so the progress is
        // read after it has been recorded.
        runGame(5.5);
        ASSERT_TRUE(completeOpen());
        EXPECT_EQ(record().LevelCompleted, c.completedAfter);
        EXPECT_EQ(record().LevelMode2, c.mode2After);
        std::string prefs = s().prefsText();
        // The quotes are escaped because the record is kept as JSON inside a preference text. The
        // comma after the number keeps 4 from matching 40, which also means that both fields must
        // be followed by another one in the saved record.
        EXPECT_NE(prefs.find(R"(\"LevelCompleted\":)" + std::to_string(c.completedAfter) + ","),
                  std::string::npos)
            << prefs;
        EXPECT_NE(prefs.find(R"(\"LevelMode2\":)" + std::to_string(c.mode2After) + ","), std::string::npos);
    }
}

TEST_F(PlanetLevel, TheKillQuotaCountsDownAndCompletesTheLevelAtItsLastKill) {
    play(2, 1); // three to kill: the level completes at the second kill
    auto* quota = setup().TargetEnemies.get();
    ASSERT_TRUE(quota);
    EXPECT_EQ(quota->text(), "3");
    setup().OnSingleEnemyDead();
    // The running count starts one below the quota and drops with each kill before it is shown. A
    // quota of 3 starts the count at 2, the first kill shows 1, and the second shows 0 and
    // completes the level.
    EXPECT_EQ(quota->text(), "1");
    EXPECT_TRUE(s().log().contains("1 That The remaning"));
    EXPECT_TRUE(s().log().contains("Dead Enemies1"));
    // Nothing may open while one kill is still due; the same half second after the second kill is
    // enough for the panel.
    runGame(0.5);
    EXPECT_FALSE(completeOpen());
    setup().OnSingleEnemyDead();
    EXPECT_EQ(quota->text(), "0");
    EXPECT_TRUE(s().log().contains("Level Complete"));
    runGame(0.5);
    EXPECT_TRUE(completeOpen());
    setup().OnSingleEnemyDead(); // past the quota: counts on, opens nothing again
    EXPECT_EQ(quota->text(), "-1");
    s().run(1.0);
    EXPECT_EQ(linesEqual(s().log().texts(), "LEVEL COMPLETE"), 1);
}

// Modes 1, 2 and 1 are played in turn, so the slot has to disappear again and not just start
// hidden.
TEST_F(PlanetLevel, TheKillQuotaShowsOnlyInTheEnemiesMode) {
    play(1, 1);
    EXPECT_FALSE(active("vUi/TopLeft/QuotaSlot"));
    play(2, 1);
    EXPECT_TRUE(active("vUi/TopLeft/QuotaSlot"));
    EXPECT_EQ(setup().TargetEnemies->text(), "3");
    play(1, 2);
    EXPECT_FALSE(active("vUi/TopLeft/QuotaSlot"));
}

TEST_F(PlanetLevel, KillsNeverCompleteALevelWithAQuotaOfOneOrAModeOneLevel) {
    gm().SelectedMode = 2;
    gm().SelectedLevel = 2;
    // The steps of play() are written out because the quota has to change between its two frames:
    // the first brings the scene in and the second starts the level, which reads the quota. The
    // indices count from 0, so mode 2 level 2 is GameModes[1].GameLevel[1].
    s().world().loadScene("GamePlay");
    s().frame();
    ASSERT_TRUE(GamePlayHandler::SharedInstance);
    GamePlayHandler::SharedInstance->GameModes[1].GameLevel[1].EnemiesToKill = 1;
    s().frame();
    EXPECT_EQ(setup().TargetEnemies->text(), "1");
    // A quota of 1 starts the count at 0, and the first kill takes it to -1. Completion is tied to
    // a kill that lands on 0, so it is never met here.
    EXPECT_EQ(setup().TotalLevelEnemies, 0);
    setup().OnSingleEnemyDead();
    EXPECT_EQ(setup().TargetEnemies->text(), "-1");

    play(1, 2);
    // Kept from before the kill to show that the text really changed to -1. A kill in mode 1
    // lowers the count in the same way but must not complete the level.
    const std::string shown = setup().TargetEnemies->text();
    setup().OnSingleEnemyDead();
    EXPECT_EQ(setup().TotalLevelEnemies, -1);
    EXPECT_EQ(setup().TargetEnemies->text(), "-1");
    EXPECT_NE(shown, "-1");
    runGame(1.0);
    EXPECT_FALSE(completeOpen());
    EXPECT_FALSE(s().log().contains("Level Complete"));
}

TEST_F(PlanetLevel, ASelectedButtonShowsItsMarkerAndHidesThePreviousOne) {
    play(1, 1);
    auto& world = s().world();
    engine::Object& first = world.createObject("FirstButton");
    // The marker is a child of its button, so each button made here gets one, hidden at the start
    // so that the first selection has something to show.
    engine::Object& firstMark = world.createObject("Mark", &first);
    engine::Object& second = world.createObject("SecondButton");
    engine::Object& secondMark = world.createObject("Mark", &second);
    firstMark.setActive(false);
    secondMark.setActive(false);
    setup().SelectedButton(&first);
    EXPECT_TRUE(firstMark.activeOwn());
    setup().SelectedButton(&second);
    EXPECT_FALSE(firstMark.activeOwn());
    EXPECT_TRUE(secondMark.activeOwn());
    // The old button and the new one are the same here: hiding the previous marker after showing
    // the new one would leave the button unmarked.
    setup().SelectedButton(&second); // the marked one again keeps its marker
    EXPECT_TRUE(secondMark.activeOwn());
    EXPECT_EQ(setup().OldButton.get(), &second);
}

TEST_F(PlanetLevel, TheDelayedFailedStepRunsOnceEvenWhilePaused) {
    play(1, 1);
    // The time scale is 0 before the first request, so the delay can run out only if it counts
    // real time.
    s().world().time().setTimeScale(0.0f);
    setup().OnlevelFailedCalled();
    s().run(0.5);
    // A second request while the first is still waiting. The panel is closed 1.25 s after the
    // first request and open at 1.45 s, and the two further seconds below show that no second
    // failure follows.
    setup().OnlevelFailedCalled();
    s().run(0.75);
    EXPECT_FALSE(failedOpen());
    s().run(0.2);
    EXPECT_TRUE(failedOpen());
    s().world().time().setTimeScale(1.0f);
    s().run(2.0);
    EXPECT_EQ(linesEqual(s().log().texts(), "LEVEL Failked"), 1);
}

// Whether the weapon component of player slot `slot` is enabled; nullopt when there is none.
std::optional<bool> weaponEnabled(GamePlayHandler& setup, std::size_t slot, const std::string& type) {
    // A slot outside the list throws, while an empty slot or a holder without the named component
    // gives nullopt. As nullopt equals neither true nor false, a missing weapon also fails a check
    // that it is disabled.
    auto* holder = setup.PlayerScripts.at(slot).get();
    if (!holder) return std::nullopt;
    for (auto& c : holder->components())
        if (c->typeName() == type) return c->enabled();
    return std::nullopt;
}

// A level starts as its set-up says: the bomb thrower is the current player, the only weapon live,
// its controls shown and its button marked; choosing the lasers moves the marker.
TEST_F(PlanetLevel, ALevelStartsWithTheCurrentPlayersWeaponLiveShownAndMarked) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        play(mode, 1);
        EXPECT_EQ(setup().CurrentPlayer, 1);
        EXPECT_EQ(weaponEnabled(setup(), 0, "SwitchLasersScript"), false);
        EXPECT_EQ(weaponEnabled(setup(), 1, "Instantiator"), true);
        EXPECT_TRUE(active("vUi/WeaponControls/BombControls"));
        EXPECT_FALSE(active("vUi/WeaponControls/LaserControls"));
        EXPECT_TRUE(active("vUi/WeaponControls/BombButton/Selected"));
        EXPECT_FALSE(active("vUi/WeaponControls/LaserButton/Selected"));

        // Goes through the HUD button, so the press itself has to reach the handler; the next test
        // calls ChangePlayer directly.
        ASSERT_TRUE(s().tap("LaserButton"));
        EXPECT_EQ(setup().CurrentPlayer, 0);
        EXPECT_EQ(weaponEnabled(setup(), 0, "SwitchLasersScript"), true);
        EXPECT_TRUE(active("vUi/WeaponControls/LaserButton/Selected"));
        EXPECT_FALSE(active("vUi/WeaponControls/BombButton/Selected"));
    }
}

TEST_F(PlanetLevel, ChangePlayerAcceptsOnlyTheTwoWeaponPlayers) {
    play(1, 1);
    auto weaponEnabled = [&](std::size_t slot, const std::string& type) {
        // The lambda has the same name as the free function and hides it, so the call inside has
        // to be qualified.
        return crater::testing::weaponEnabled(setup(), slot, type);
    };
    setup().ChangePlayer(0);
    EXPECT_EQ(setup().CurrentPlayer, 0);
    EXPECT_EQ(weaponEnabled(0, "SwitchLasersScript"), true);
    EXPECT_EQ(weaponEnabled(1, "Instantiator"), false);
    EXPECT_TRUE(active("vUi/WeaponControls/LaserControls"));
    EXPECT_FALSE(active("vUi/WeaponControls/BombControls"));
    setup().ChangePlayer(1);
    EXPECT_EQ(setup().CurrentPlayer, 1);
    EXPECT_EQ(weaponEnabled(0, "SwitchLasersScript"), false);
    EXPECT_EQ(weaponEnabled(1, "Instantiator"), true);
    EXPECT_TRUE(active("vUi/WeaponControls/BombControls"));
    EXPECT_FALSE(active("vUi/WeaponControls/LaserControls"));
    // Slot 2 is beyond the two weapon players, so the call must leave the current player and the
    // visible controls as they were.
    setup().ChangePlayer(2);
    EXPECT_EQ(setup().CurrentPlayer, 1);
    EXPECT_TRUE(active("vUi/WeaponControls/BombControls"));
}

TEST_F(PlanetLevel, TheShapeListFollowsTheStandingShapesAndItsSequenceCompletesOnce) {
    play(1, 1);
    auto* shapes = s().world().findComponent<ShapesMeshHandler>();
    ASSERT_TRUE(shapes);
    engine::Object& extra = s().world().createObject("TestShape");
    // The tag is what makes the object count as a shape. Adding one guarantees at least one
    // standing shape, and the list takes it in on the next frame.
    extra.setTag("shape");
    s().frame();
    const int standing = shapes->MeshesCount;
    EXPECT_EQ(standing, static_cast<int>(shapes->Meshes.size()));
    EXPECT_GE(standing, 1);
    // Switching the shape off is enough to drop it from the list; it does not have to be
    // destroyed.
    extra.setActive(false);
    s().frame();
    EXPECT_EQ(shapes->MeshesCount, standing - 1);
    for (const auto& m : shapes->Meshes)
        EXPECT_NE(m.get(), &extra);

    // While paused, four real seconds bring no panel, so the sequence waits in game time. Once the
    // clock runs again, the panel is closed at 2.9 s and open at 3.4 s.
    s().world().time().setTimeScale(0.0f);
    shapes->ActivateLevelComplete();
    shapes->ActivateLevelComplete();
    s().run(4.0);
    EXPECT_FALSE(completeOpen());
    s().world().time().setTimeScale(1.0f);
    runGame(2.9);
    EXPECT_FALSE(completeOpen());
    runGame(0.5);
    EXPECT_TRUE(completeOpen());
    EXPECT_TRUE(shapes->Complete);
    // Asked for twice at the start and once more after completion, the sequence must still leave a
    // single completion in the log; the four seconds below give a repeat time to appear.
    shapes->ActivateLevelComplete();
    runGame(4.0);
    EXPECT_EQ(linesEqual(s().log().texts(), "LEVEL COMPLETE"), 1);
}

} // namespace
} // namespace crater::testing
