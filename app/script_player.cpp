/*
 * Plays parsed script commands a frame at a time as mouse, touch, wheel and key calls on the
 * input. feed first settles a press left by a tap or hold, then starts commands in order until a
 * wait is not yet over, a command ends the frame's share or none are left. run carries out one
 * command and leaves its timing in resumeAt_ or releaseAt_, which later feeds compare with now, so
 * each call must pass the same clock.
 */
#include "app/script_player.h"

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace crater {
namespace {
// Slack for rounding in times built up by addition: without it a wait could fall just short of its
// end and last one frame more.
constexpr double kEpsilon = 1e-9;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, glm::vec2 screenSize, Locator locate,
                           Screenshot shot)
    : commands_(std::move(commands)), screen_(screenSize), locate_(std::move(locate)),
      shot_(std::move(shot)) {}

bool ScriptPlayer::usesTouch() const {
    using K = ScriptCommand::Kind;
    for (auto& c : commands_)
        if (c.kind == K::TouchBegin || c.kind == K::TouchMove || c.kind == K::TouchEnd) return true;
    return false;
}

ScriptPlayer::Status ScriptPlayer::feed(double now, engine::InputState& input) {
    // A pending release takes the whole frame, so the next command starts one frame later. A tap
    // pressed on frame 1 is released on frame 2, and the following command runs on frame 3.
    if (releasePending_) {
        // A tap lets go on the frame after its press; a hold when its time is up.
        if (now + kEpsilon < releaseAt_) {
            input.mouseButton(0, true, pointer_);
            return Status::Running;
        }
        input.mouseButton(0, false, pointer_);
        releasePending_ = false;
        return Status::Running;
    }
    while (next_ < commands_.size() && now + kEpsilon >= resumeAt_) {
        const ScriptCommand& c = commands_[next_++];
        if (!run(c, now, input)) break;
    }
    if (failed_) return Status::Failed;
    if (quit_) return Status::Quit;
    return next_ >= commands_.size() && !releasePending_ ? Status::Finished : Status::Running;
}

// Returns false when the command ends this frame's share of the script.
bool ScriptPlayer::run(const ScriptCommand& c, double now, engine::InputState& input) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait:
        // Counts from this frame's time, and the loop in feed does the waiting: "wait 0" lets the
        // next command run in the same frame.
        resumeAt_ = now + c.seconds;
        return true;
    case K::Tap:
    case K::TapIf:
    case K::Hold: {
        auto point = locate_(c.name);
        if (!point) {
            if (c.kind == K::TapIf) return true;
            engine::Log::error("Script line " + std::to_string(c.line) + ": no active object '" + c.name +
                               "' to " + (c.kind == K::Hold ? "hold" : "tap"));
            failed_ = true;
            return false;
        }
        // The locator already answers in bottom-left pixels, so only coordinates written in the
        // script go through toScreen, where y = 100 on a 720 high screen becomes 620.
        pointer_ = *point;
        input.mouseMove(pointer_);
        input.mouseButton(0, true, pointer_);
        releasePending_ = true;
        releaseAt_ = c.kind == K::Hold ? now + c.seconds : now;
        return false;
    }
    case K::Press:
        pointer_ = toScreen(c.x, c.y);
        input.mouseMove(pointer_);
        input.mouseButton(0, true, pointer_);
        return true;
    case K::Move:
        pointer_ = toScreen(c.x, c.y);
        input.mouseMove(pointer_);
        return true;
    case K::Release:
        input.mouseButton(0, false, pointer_);
        return true;
    case K::TouchBegin:
        touches_[c.id] = toScreen(c.x, c.y);
        input.touchBegin(c.id, touches_[c.id]);
        return true;
    case K::TouchMove:
        touches_[c.id] = toScreen(c.x, c.y);
        input.touchMove(c.id, touches_[c.id]);
        return true;
    case K::TouchEnd:
        // A touch-end line carries no position, so the touch ends at the last point stored for its
        // id.
        input.touchEnd(c.id, touches_[c.id]);
        touches_.erase(c.id);
        return true;
    case K::Wheel:
        input.wheel(c.delta);
        return true;
    case K::Screenshot:
        // Later commands can still run in this same frame, so when the callback only queues the
        // file, as in the window loop, the picture includes their effect.
        shot_(c.name);
        return true;
    case K::KeyDown:
        // Held from this line until its key-up line: the input keeps a key held across frames.
        input.keyDown(c.id);
        return true;
    case K::KeyUp:
        input.keyUp(c.id);
        return true;
    case K::Quit:
        quit_ = true;
        return false;
    }
    return true;
}

} // namespace crater
