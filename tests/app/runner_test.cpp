/*
 * Runs the crater program and checks its exit status, its console lines and the files it writes,
 * and tests the option parser, the script parser and the script player directly in the test
 * process. Headless tests go through runCrater, which hands back a status and the lines; windowed
 * tests start the binary through xvfb-run and judge only the exit status and the screenshot file.
 * Every run gets a data folder from tempDir, and writeScript puts a command script into it. The
 * folders stay on disk afterwards, so tests must cope with files already there.
 */
#include "app/options.h"
#include "app/script.h"
#include "app/script_player.h"
#include "engine/input/input_state.h"
#include "engine/input/key_codes.h"
#include "tests/support/crater_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using crater::testing::runCrater;

// The process id in the name keeps test processes that run side by side apart. An existing folder
// is accepted, so a second call with the same name in one process returns the same folder with its
// old files.
std::string tempDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("crater-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The file name is fixed, so a second script in the same folder replaces the first. The stream is
// a temporary that closes at the end of its statement, which means the text is on disk before the
// path reaches a run.
std::string writeScript(const std::string& dir, const std::string& text) {
    std::string path = dir + "/run.script";
    std::ofstream(path) << text;
    return path;
}

TEST(Runner, HeadlessRunPrintsContractLinesAndExitsZero) {
    auto dir = tempDir("plain");
    auto r = runCrater("--headless --seconds 2 --data-dir " + dir);
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "0.000 scene Splash"), r.lines.end());
    // The whole line must fit: a time with exactly three decimals, one of four kinds, then the
    // text. "0.000 scene Splash" passes, while "0.00 scene Splash" would not.
    std::regex line(R"(^\d+\.\d{3} (info|warning|error|scene) .*$)");
    for (auto& l : r.lines)
        EXPECT_TRUE(std::regex_match(l, line)) << l;
}

TEST(Runner, ScriptErrorsExitWithStatusTwo) {
    using namespace std::string_literals;
    struct Case {
        // A std::string because the last case has a NUL inside: its s suffix keeps the full
        // length, where a plain literal would end at the NUL.
        std::string script;
        std::string expected;
    };
    // The time in each expected line tells when the mistake is found. A missing object shows only
    // when its command runs, so the tap after "wait 0.5" fails at 0.500. An unknown command or key
    // is found before the script starts to play, so "key-down Q" is reported at 0.000 although a
    // "wait 1" stands before it.
    const Case cases[] = {
        {"wait 0.5\ntap NoSuchObject\n", "0.500 error Script line 2: no active object 'NoSuchObject' to tap"},
        {"hold NoSuchObject 1\n", "0.000 error Script line 1: no active object 'NoSuchObject' to hold"},
        {"jump 3\n", "0.000 error Script line 1: unknown command 'jump'"},
        {"wait 1\nkey-down Q\n", "0.000 error Script line 2: unknown key 'Q'"},
        {"key-up w\n", "0.000 error Script line 1: unknown key 'w'"},
        // Terminal controls, bytes that are not UTF-8 and a NUL reach the console replaced, the line whole.
        {"jump\x1b]0;x\x07\xff\0!\n"s,
         "0.000 error Script line 1: unknown command 'jump?]0;x?\xef\xbf\xbd?!'"},
    };
    for (const auto& c : cases) {
        // All cases share one folder; each overwrites run.script just before its run starts.
        auto dir = tempDir("bad");
        auto r =
            runCrater("--headless --seconds 5 --data-dir " + dir + " --script " + writeScript(dir, c.script));
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), c.expected), r.lines.end())
            << c.script << ::testing::PrintToString(r.lines);
    }
}

// Compares only the tail, which leaves the time at the front of a line out of the test. For
// "12.345 scene GamePlay" and the 15 characters of " scene GamePlay" the comparison starts at 21 -
// 15 = 6. The size check has to come first, since the unsigned subtraction would wrap around for a
// line shorter than the ending.
bool hasLineEndingWith(const std::vector<std::string>& lines, const std::string& end) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0;
    });
}

// Only a regular file of a sensible size is read as a script; nothing else blocks or ends the run early.
TEST(Runner, ScriptThatIsNotASmallRegularFileExitsWithStatusTwo) {
    auto dir = tempDir("script-file");
    const std::string fifo = dir + "/fifo.script";
    // mkfifo fails when the path exists, and a folder from an earlier process with the same id may
    // still hold one.
    std::filesystem::remove(fifo);
    // Nobody writes to this FIFO, so a program that simply opened it for reading would wait for a
    // writer and the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = dir + "/large.script";
    // One byte over the limit, and all of it a single comment line, so the size is the only thing
    // wrong with it.
    std::ofstream(large) << std::string(crater::kMaxScriptBytes + 1, '#');
    struct Case {
        std::string file;
        std::string reason;
    };
    // The limit is spelled out in the expected text, so a change of kMaxScriptBytes needs a change
    // here too.
    const Case cases[] = {
        {dir, "not a regular file"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {large, "larger than 1048576 bytes"},
        {dir + "/missing.script", "no such file"},
    };
    for (const auto& c : cases) {
        auto r = runCrater("--headless --seconds 5 --data-dir " + dir + " --script " + c.file);
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_TRUE(hasLineEndingWith(r.lines, " error Cannot read the script " + c.file + ": " + c.reason))
            << c.file << ::testing::PrintToString(r.lines);
    }
}

TEST(Runner, TapIfWithoutMatchAndQuitEndNormally) {
    auto dir = tempDir("quit");
    // No --seconds is given, so the script's own quit has to end the run. A tap on the absent
    // Ghost would end it with status 2; tap-if passes over it.
    auto r = runCrater("--headless --data-dir " + dir + " --script " +
                       writeScript(dir, "tap-if Ghost\nwait 1\nquit\n"));
    EXPECT_EQ(r.status, 0);
}

TEST(Options, ParseTheContractOptions) {
    std::string error;
    auto o = crater::parseOptions({"--headless", "--fps", "30", "--size", "720x1280", "--seconds", "1.5",
                                   "--config-url", "http://127.0.0.1:1/x", "--screenshot-at", "2", "s.png"},
                                  error);
    // Fatal on purpose, because the checks below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_DOUBLE_EQ(*o->seconds, 1.5);
    EXPECT_EQ(*o->configUrl, "http://127.0.0.1:1/x");
    EXPECT_EQ(o->screenshotFile, "s.png");
    // No --game was passed above, so this is the default.
    EXPECT_EQ(o->game, "planets");
    EXPECT_EQ(crater::parseOptions({"--game", "escape"}, error)->game, "escape");
    // Each list breaks one rule: a zero rate, a size without its second number, an unknown option,
    // a missing value, a game name in the wrong case, or a time that is not finite, negative or
    // too large. 1e308 is still a finite double, so a check for infinity alone would let it
    // through.
    const std::vector<std::vector<std::string>> bad = {{"--fps", "0"},
                                                       {"--size", "12"},
                                                       {"--what"},
                                                       {"--seconds"},
                                                       {"--game", "Escape"},
                                                       {"--game"},
                                                       {"--seconds", "nan"},
                                                       {"--seconds", "inf"},
                                                       {"--seconds", "1e308"},
                                                       {"--seconds", "-1"},
                                                       {"--screenshot-at", "nan", "s.png"},
                                                       {"--screenshot-at", "inf", "s.png"}};
    for (const auto& args : bad)
        EXPECT_FALSE(crater::parseOptions(args, error)) << ::testing::PrintToString(args);
}

// The escape game's shipped demo plays from the splash through the menus into level 1 and completes it;
// the progress is saved in that run's data folder.
TEST(Runner, EscapeDemoCompletesTheFirstLevel) {
    auto dir = tempDir("escape-demo");
    auto r = runCrater("--game escape --headless --seconds 60 --data-dir " + dir + " --script " +
                       std::string(CRATER_SOURCE_DIR) + "/content/escape/demo/demo.script");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(hasLineEndingWith(r.lines, " scene GamePlay"));
    EXPECT_TRUE(hasLineEndingWith(r.lines, " info LEVEL COMPLETE"));
    std::ifstream prefs(dir + "/prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    // The raw string keeps the backslashes: the progress is stored as JSON text inside a JSON
    // string, where its quotes are escaped. The comma at the end stops a value such as 10 from
    // matching.
    EXPECT_NE(text.str().find(R"(\"LevelCompleted\":1,)"), std::string::npos) << text.str();
}

// A game the program does not have is a bad option: exit status 2 and no scene.
TEST(Runner, UnknownGameExitsWithStatusTwo) {
    auto dir = tempDir("game");
    auto r = runCrater("--game moon --headless --seconds 1 --data-dir " + dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.lines.empty()) << ::testing::PrintToString(r.lines);
}

TEST(Script, ParsesEveryCommand) {
    std::string error;
    auto s = crater::parseScript("# demo\nwait 1.5\ntap PlayButton\ntap-if AdCloseButton\nhold Planet 3.5\n"
                                 "press 10 20\nmove 30 40\nrelease\ntouch-begin 1 5 6\ntouch-move 1 7 8\n"
                                 "touch-end 1\nwheel -2\nscreenshot out.png\nquit\n",
                                 error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 13u);
    EXPECT_EQ((*s)[3].name, "Planet");
    EXPECT_DOUBLE_EQ((*s)[3].seconds, 3.5);
    EXPECT_EQ((*s)[7].id, 1);
    EXPECT_FLOAT_EQ((*s)[10].delta, -2.0f);
    EXPECT_FALSE(crater::parseScript("wait inf\n", error));
    EXPECT_FALSE(crater::parseScript("press nan 3\n", error));
    EXPECT_FALSE(crater::parseScript("wait soon\n", error));
    // The message quotes the whole line, and error holds it from the parse just above, so each
    // message is checked before the next parse.
    EXPECT_EQ(error, "Script line 1: cannot read 'wait soon'");
    EXPECT_FALSE(crater::parseScript("key-down W A\n", error));
    EXPECT_EQ(error, "Script line 1: cannot read 'key-down W A'");
}

// key-down holds a key from its line to the key-up line, across frames, and the walking axes follow it.
TEST(Script, KeyDownHoldsTheKeyUntilKeyUp) {
    std::string error;
    auto commands = crater::parseScript("key-down W\nkey-down Left\nwait 0.5\nkey-up W\nwait 0.5\n"
                                        "key-up Left\nkey-down Space\nkey-down Escape\nkey-up Escape\n",
                                        error);
    ASSERT_TRUE(commands) << error;
    // The script has only wait and key commands, so stubs will do: the first callback finds
    // nothing for any name and the second ignores its text.
    crater::ScriptPlayer player(
        *commands, {1280, 720}, [](const std::string&) { return std::nullopt; }, [](const std::string&) {});
    engine::InputState input;
    struct Frame {
        double now;
        bool w, left, space;
        float moveX, moveY;
    };
    // The two waits place key-up W at 0.5 and key-up Left at 1.0, and a command already counts in
    // the frame that reaches its time. So at 0.5 W is up and Move Y falls from 1 to 0, while Left
    // keeps Move X at -1 until 1.0. Space goes down at 1.0 and has no key-up, so it is still held
    // at 1.25.
    const Frame frames[] = {{0.0, true, true, false, -1, 1},  {0.25, true, true, false, -1, 1},
                            {0.5, false, true, false, -1, 0}, {0.75, false, true, false, -1, 0},
                            {1.0, false, false, true, 0, 0},  {1.25, false, false, true, 0, 0}};
    for (const auto& f : frames) {
        // The frame is opened before the player feeds it, so the key changes belong to the frame
        // that the checks below read.
        input.beginFrame();
        player.feed(f.now, input);
        EXPECT_EQ(input.keyHeld(engine::keys::W), f.w) << f.now;
        EXPECT_EQ(input.keyHeld(engine::keys::Left), f.left) << f.now;
        EXPECT_EQ(input.keyHeld(engine::keys::Space), f.space) << f.now;
        EXPECT_FLOAT_EQ(input.getAxis("Move X"), f.moveX) << f.now;
        EXPECT_FLOAT_EQ(input.getAxis("Move Y"), f.moveY) << f.now;
        if (f.now == 1.0) {
            EXPECT_TRUE(input.keyPressed(engine::keys::Escape)); // down and up in one frame
        }
    }
}

} // namespace

namespace {

// The shell's own lookup gives status 0 when the tool is on the path; the tests that need a window
// skip themselves otherwise.
bool hasXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Runs the real executable in a window on a virtual X server with a screen of `screen` (WxHxDepth);
// true when it ended normally.
bool windowedRunEndsNormally(const std::string& screen, const std::string& args) {
    // Dropping SDL_VIDEODRIVER keeps a setting inherited from the test environment from replacing
    // the real window, and the dummy audio driver needs no sound device. With -a xvfb-run looks
    // for a free server number, so runs side by side do not collide.
    const std::string cmd = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " +
                            screen + "' " + std::string(CRATER_BINARY_DIR) + "/app/crater " + args +
                            " >/dev/null 2>&1";
    // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
    // WEXITSTATUS has a meaning only once WIFEXITED holds, hence the order.
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

// A missing file counts as 0 bytes instead of throwing, so a screenshot that was not written shows
// up as a failed size check.
std::uintmax_t sizeOf(const std::string& file) {
    return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0u;
}

// A real window under a virtual X server: the run writes its screenshot and ends normally.
TEST(Runner, WindowedRunUnderXvfbWritesItsScreenshot) {
    if (!hasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = tempDir("window");
    std::string shot = dir + "/shot.png";
    EXPECT_TRUE(windowedRunEndsNormally("1280x720x24",
                                        "--seconds 1.5 --data-dir " + dir + " --screenshot-at 1 " + shot));
    std::ifstream png(shot, std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
    // skips the first byte. The array starts as zeros, which makes a missing file fail the
    // comparison too.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

} // namespace

namespace {

// The render showcase (a lit textured planet, a beam, particles and a HUD) drawn in a real window in
// landscape and portrait.
TEST(Runner, ShowcaseScreenshotsInBothOrientations) {
    if (!hasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (std::string size : {"1280x720", "720x1280"}) {
        auto dir = tempDir("showcase");
        // Both sizes use the same folder, so the size in the name keeps the second picture from
        // replacing the first.
        std::string shot = dir + "/showcase-" + size + ".png";
        // The virtual screen is 1280 on both sides so that the landscape and the portrait window
        // both fit.
        EXPECT_TRUE(windowedRunEndsNormally("1280x1280x24", "--scene RenderShowcase --size " + size +
                                                                " --seconds 1.2 --data-dir " + dir +
                                                                " --screenshot-at 1 " + shot))
            << size;
        // Only a lower bound on the file size; the picture itself is not compared with anything.
        EXPECT_GT(sizeOf(shot), 20000u) << size;
    }
}

// The first level drawn in a window in landscape and portrait, reached from the splash as a player
// does; the level's layout itself is checked in level_layout_test.
TEST(Runner, LevelScreenshotsInBothOrientations) {
    if (!hasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (std::string size : {"1280x720", "720x1280"}) {
        // A folder for each size, so the second run does not start from preferences saved by the
        // first.
        auto dir = tempDir("level-" + size);
        std::string shot = dir + "/level-" + size + ".png";
        // A plain tap ends the run with status 2 when its object is not active, so each wait must
        // outlast the scene change before it. The waits add up to 13 + 2.5 + 3 = 18.5 seconds
        // before the screenshot.
        std::string script = writeScript(
            dir, "wait 13\ntap PlayButton\nwait 2.5\ntap Level1\nwait 3\nscreenshot " + shot + "\nquit\n");
        EXPECT_TRUE(windowedRunEndsNormally("1280x1280x24",
                                            "--size " + size + " --data-dir " + dir + " --script " + script))
            << size;
        EXPECT_GT(sizeOf(shot), 20000u) << size;
    }
}

} // namespace
