/*
 * Drives a headless GameWorld in fixed steps of 1/60 s. Each frame clears the per-frame input,
 * applies the scripted input and then steps the world; load, run, runUntil, tap and hold are all
 * built on that.
 */
#include "tests/support/scenario.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace crater::testing {
namespace {

// The process id separates test programs running side by side, and the atomic counter separates
// scenarios within one.
std::string freshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("crater-scenario-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace

Options Scenario::defaultOptions(const std::string& dataDir) {
    Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.contentDir = std::string(CRATER_SOURCE_DIR) + "/content";
    return o;
}

// The folder is chosen before the game is built, since GameWorld gets it through the options.
Scenario::Scenario(Options options) : dataDir_(options.dataDir.empty() ? freshDataDir() : options.dataDir) {
    options.headless = true;
    options.dataDir = dataDir_;
    if (options.contentDir.empty()) options.contentDir = std::string(CRATER_SOURCE_DIR) + "/content";
    game_ = std::make_unique<GameWorld>(options);
    input().setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
}

Scenario::~Scenario() {
    // The game goes first so that nothing still uses the folder when it is deleted. A folder
    // passed in by the caller is deleted as well.
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

bool Scenario::load(const std::string& scene) {
    if (!world().loadFirstScene(scene)) return false;
    frame();
    return true;
}

void Scenario::frame(const std::function<void(engine::InputState&)>& feed) {
    input().beginFrame();
    if (feed) feed(input());
    world().step(kFrame);
}

void Scenario::run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient such as 17.9999 gives 18 and not 17.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i)
        frame();
}

bool Scenario::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        frame();
    }
    // One last check, for a condition met by the final frame.
    return condition();
}

bool Scenario::tap(const std::string& name) {
    return hold(name, 0.0);
}

bool Scenario::hold(const std::string& name, double seconds) {
    // Looked up once, so the press doesn't follow an object that moves.
    auto point = game_->screenPointOf(name);
    if (!point) return false;
    frame([&](engine::InputState& in) {
        in.mouseMove(*point);
        in.mouseButton(0, true, *point);
    });
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    // Starts at 1 because the press frame counts: 0.5 s is 30 frames held, then one for the
    // release. With 0 s the loop is skipped.
    for (int i = 1; i < frames; ++i)
        frame([&](engine::InputState& in) { in.mouseButton(0, true, *point); });
    frame([&](engine::InputState& in) { in.mouseButton(0, false, *point); });
    return true;
}

std::string Scenario::prefsText() const {
    std::ifstream in(dataDir_ + "/prefs.json");
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int playsOf(Scenario& s, const std::string& clip) {
    // The cast is unchecked and relies on the run using the silent backend.
    auto& backend = static_cast<engine::SilentAudioBackend&>(engine::audioOf(s.world()).backend());
    int n = 0;
    for (const auto& p : backend.plays())
        if (p.clipId == clip) ++n;
    return n;
}

} // namespace crater::testing
