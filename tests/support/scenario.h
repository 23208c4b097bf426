#pragma once

#include "app/game_world.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace crater::testing {

// Plays the real game content on the virtual clock, as the headless runner does, with scripted input
// between frames. Each scenario gets a fresh data folder.
class Scenario {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Scenario(Options options = {});
    ~Scenario();

    GameWorld& game() { return *game_; }
    engine::World& world() { return game_->world(); }
    engine::InputState& input() { return engine::inputOf(world()); }
    engine::LogCapture& log() { return log_; }
    const std::string& dataDir() const { return dataDir_; }

    // Loads a scene by name in place of the current one and plays its first frame.
    bool load(const std::string& scene);
    // One frame; `feed` runs after the input's beginFrame, before the step.
    void frame(const std::function<void(engine::InputState&)>& feed = {});
    void run(double seconds);
    // Runs until the condition holds or the time is up; true when it held.
    bool runUntil(const std::function<bool()>& condition, double maxSeconds);
    // A press and release on the object's screen point (two frames); false when there is no such object.
    bool tap(const std::string& name);
    // Holds the primary button on the object for seconds, then releases.
    bool hold(const std::string& name, double seconds);
    engine::Object* find(const std::string& nameOrPath) { return world().find(nameOrPath); }
    std::string prefsText() const; // the prefs.json file as stored, empty when there is none

    static Options defaultOptions(const std::string& dataDir);

  private:
    engine::LogCapture log_;
    std::string dataDir_;
    std::unique_ptr<GameWorld> game_;
};

// How often a clip was started, on the silent audio backend of the run.
int playsOf(Scenario& s, const std::string& clip);

} // namespace crater::testing
