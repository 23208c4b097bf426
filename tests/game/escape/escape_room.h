#pragma once

#include "engine/data/scene_loader.h"
#include "game/core/game_manager.h"
#include "game/progression/ui_manager.h"
#include "tests/support/fixture_content.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace crater::testing {

// The shipped content plus this folder's fixture scenes and templates.
class EscapeContent {
  public:
    static const std::string& dir() {
        static const FixtureContent content("escape", "tests/game/escape/fixtures");
        return content.dir();
    }
};

// Loads a fixture scene for the selected level; `before` runs after the scene is built and before
// its first frame.
inline std::unique_ptr<Scenario> playRoom(const std::string& scene, int level = 1,
                                          const std::function<void(Scenario&)>& before = {}) {
    Options options;
    options.contentDir = EscapeContent::dir();
    auto s = std::make_unique<Scenario>(options);
    if (!s->world().loadFirstScene(scene)) {
        for (const auto& line : s->log().texts())
            ADD_FAILURE() << line;
        return nullptr;
    }
    for (const auto& line : s->log().lines())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    GameManager::Instance->SelectedLevel = level;
    if (before) before(*s);
    s->frame();
    return s;
}

// A point at exactly `distance` from `from` along x (the nearest float that gives it).
inline engine::Vec3 atDistance(engine::Vec3 from, float distance) {
    engine::Vec3 p = from + engine::Vec3(distance, 0.0f, 0.0f);
    for (int i = 0; i < 64 && glm::distance(from, p) > distance; ++i)
        p.x = std::nextafter(p.x, -1e30f);
    for (int i = 0; i < 64 && glm::distance(from, p) < distance; ++i)
        p.x = std::nextafter(p.x, 1e30f);
    return p;
}

// Runs frames until `seconds` of real time have passed.
inline void runReal(Scenario& s, double seconds) {
    double end = s.world().time().realTime() + seconds - 1e-6;
    while (s.world().time().realTime() < end)
        s.frame();
}

// A root object of the active scene, active or not.
inline engine::Object* rootNamed(Scenario& s, const std::string& name) {
    for (auto& root : s.world().activeScene().roots())
        if (root->name() == name) return root.get();
    return nullptr;
}

inline bool panelShown(const engine::Ref<engine::Object>& panel) {
    return panel && panel->activeOwn();
}

} // namespace crater::testing
