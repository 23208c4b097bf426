#include "game/progression/timer_script.h"

#include "engine/core/log.h"
#include "game/progression/level_stage.h"
#include "game/progression/ui_manager.h"

#include <cmath>
#include <cstdio>

namespace crater {
namespace {

// At least two digits, zero-padded, with the sign in front ("-01").
std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return buffer;
}

} // namespace

void TimerScript::onFirstFrame() {
    auto* stage = LevelStage::Current.get();
    auto time = stage ? stage->levelTime() : std::nullopt;
    if (!time) {
        engine::Log::warning("The timer finds no selected level: it counts down from " +
                             std::to_string(static_cast<int>(timeLeft)) + " s");
        return;
    }
    // Whole seconds, so the count always lands on zero.
    timeLeft = std::ceil(*time);
}

void TimerScript::onFrame() {
    if (LevelCompleteOrFailed || timeLeft <= 0.0f || clock) return;
    clock = true;
    startSequence(Wait());
}

engine::Sequence TimerScript::Wait() {
    timeLeft -= 1.0f;
    UpdateTimer();
    co_await engine::WaitSeconds{1.0f};
    if (timeLeft != 0.0f) {
        clock = false;
        co_return;
    }
    // A level that ended during the last second stays as it ended.
    if (LevelCompleteOrFailed) co_return;
    if (auto* ui = UIManager::Instance.get()) ui->OnTimesUp.raise();
}

void TimerScript::UpdateTimer() {
    int minutes = static_cast<int>(std::floor(timeLeft / 60.0f));
    int seconds = static_cast<int>(std::floor(std::fmod(timeLeft, 60.0f)));
    if (auto* t = text.get()) t->setText(twoDigits(minutes) + ":" + twoDigits(seconds));
}

} // namespace crater
