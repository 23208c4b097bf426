#include "app/runner.h"

#include "app/game_world.h"
#include "app/script_player.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/net/web_client.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace crater {
namespace {

using Clock = std::chrono::steady_clock;

// One line per console line: "<real time> <level> <text>"; the log has made the text printable, so it
// never spans lines.
void printLine(double t, std::string_view level, const std::string& text) {
    std::printf("%.3f %.*s %s\n", t, static_cast<int>(level.size()), level.data(), text.c_str());
    std::fflush(stdout);
}

// The virtual clock runs as fast as it can, but while a request to an outside party is in flight it
// runs no faster than the wall clock.
class Pacer {
  public:
    explicit Pacer(double frameSeconds) : frameSeconds_(frameSeconds) {}

    void frame(double virtualNow) {
        bool busy = engine::WebClient::requestsInFlight() > 0;
        if (!busy) {
            anchored_ = false;
            return;
        }
        if (!anchored_) {
            // The request began during the frame just played: the next frame waits its full length,
            // so a quick answer reaches the game on the next frame, as a player's would.
            anchored_ = true;
            wallAnchor_ = Clock::now();
            virtualAnchor_ = virtualNow - frameSeconds_;
        }
        double ahead =
            (virtualNow - virtualAnchor_) - std::chrono::duration<double>(Clock::now() - wallAnchor_).count();
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    }

  private:
    double frameSeconds_;
    bool anchored_ = false;
    Clock::time_point wallAnchor_;
    double virtualAnchor_ = 0;
};

int runHeadless(const Options& options) {
    GameWorld game(options);
    auto& input = engine::inputOf(game.world());
    input.setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    auto commands = loadScriptFile(options.scriptFile);
    if (!commands) return 2;
    ScriptPlayer player(
        std::move(*commands), {static_cast<float>(options.width), static_cast<float>(options.height)},
        [&](const std::string& name) { return game.screenPointOf(name); },
        [](const std::string& file) { engine::Log::warning("No screenshot in a headless run: " + file); });
    input.setHasTouch(player.usesTouch());
    if (!game.start()) return 1;
    const double frame = 1.0 / options.fps;
    Pacer pacer(frame);
    int status = 0;
    for (;;) {
        input.beginFrame();
        auto state = player.feed(game.world().time().realTime(), input);
        if (state == ScriptPlayer::Status::Failed) {
            status = 2;
            break;
        }
        if (state == ScriptPlayer::Status::Quit || engine::Device::quitRequested()) break;
        game.world().step(frame);
        if (options.seconds && game.world().time().realTime() + 1e-9 >= *options.seconds) break;
        pacer.frame(game.world().time().realTime());
    }
    return status;
}

} // namespace

int run(const Options& options) {
    int sink = engine::Log::addSink([](const engine::LogLine& line) {
        printLine(line.realTime, engine::toString(line.level), line.text);
    });
    int status = options.headless ? runHeadless(options) : runWindowed(options);
    engine::WebClient::waitForAll();
    engine::Log::removeSink(sink);
    return status;
}

} // namespace crater
