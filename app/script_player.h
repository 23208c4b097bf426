#pragma once

#include "app/script.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class InputState;
class World;
} // namespace engine

namespace crater {

// Plays a script against real time, feeding its presses and touches into the frame's input.
class ScriptPlayer {
  public:
    enum class Status { Running, Finished, Quit, Failed };
    // The screen point (bottom-left pixels) of the first active object of that name or path.
    using Locator = std::function<std::optional<glm::vec2>(const std::string& name)>;
    using Screenshot = std::function<void(const std::string& file)>;

    ScriptPlayer(std::vector<ScriptCommand> commands, glm::vec2 screenSize, Locator locate, Screenshot shot);

    // Runs what is due at real time `now`; called after the input's beginFrame and before the step.
    Status feed(double now, engine::InputState& input);
    bool usesTouch() const;

  private:
    bool run(const ScriptCommand& c, double now, engine::InputState& input);
    glm::vec2 toScreen(float x, float y) const { return {x, screen_.y - y}; }

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    double resumeAt_ = 0;
    glm::vec2 screen_;
    Locator locate_;
    Screenshot shot_;
    glm::vec2 pointer_{0.0f};
    std::map<int, glm::vec2> touches_;
    bool releasePending_ = false;
    double releaseAt_ = 0;
    bool failed_ = false;
    bool quit_ = false;
};

} // namespace crater
