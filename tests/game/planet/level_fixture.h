#pragma once

#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/planet/game_play_handler.h"
#include "game/planet/planet_destroyer.h"
#include "game/progression/timer_script.h"
#include "game/progression/ui_manager.h"
#include "tests/support/level_content.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crater::testing {

// The planet game's levels played alone.
inline std::string levelContentDir() {
    static const std::string dir = makeLevelContent("planets", {"GenericButtonClip"});
    return dir;
}

// One level of the gameplay scene played on the virtual clock.
class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options options;
        options.contentDir = levelContentDir();
        s_ = std::make_unique<Scenario>(options);
        s_->world().setSceneActivatedHook([this](const std::string& name) { scenes_.push_back(name); });
        ASSERT_TRUE(s_->load("Boot"));
    }

    // Loads "GamePlay" for the mode and level and plays its first frame.
    void play(int mode, int level) {
        gm().SelectedMode = mode;
        gm().SelectedLevel = level;
        s_->world().loadScene("GamePlay");
        s_->frame(); // the scene comes in at the end of this frame
        s_->frame(); // and plays its first frame here
        ASSERT_TRUE(UIManager::Instance);
    }

    // Plays frames until `seconds` of game time have passed (the rockets slow the game down).
    void runGame(double seconds) {
        double end = gameTime() + seconds - 1e-4;
        s_->runUntil([&] { return gameTime() >= end; }, seconds * 4.0 + 1.0);
    }

    Scenario& s() { return *s_; }
    GameManager& gm() { return *GameManager::Instance; }
    GameData& record() { return *gm().GData; }
    UIManager& ui() { return *UIManager::Instance; }
    GamePlayHandler& setup() { return *GamePlayHandler::SharedInstance; }
    PlanetDestroyer& planet() { return *PlanetDestroyer::Instance; }
    float timeScale() { return s_->world().time().timeScale(); }
    double gameTime() { return s_->world().time().time(); }
    bool active(const std::string& path) {
        auto* o = s_->find(path);
        return o && o->activeInTree();
    }
    std::string timerText() {
        auto* timer = s_->world().findComponent<TimerScript>(true);
        return timer && timer->text ? timer->text->text() : std::string("<none>");
    }
    float damageFill() {
        auto* image = ui().DamageBar ? ui().DamageBar->getComponent<engine::Image>() : nullptr;
        return image ? image->fillAmount() : -1.0f;
    }
    const std::vector<std::string>& scenes() const { return scenes_; }
    bool completeOpen() { return active("Panels/LevelCompletePanel"); }
    bool failedOpen() { return active("Panels/LevelFailedPanel"); }

  private:
    std::unique_ptr<Scenario> s_;
    std::vector<std::string> scenes_;
};

} // namespace crater::testing
