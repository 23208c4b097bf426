/*
 * Loads real levels in a headless scenario and checks where things land on a screen of a given
 * size. Each case starts from the Splash scene, then enters a level once per combination of mode
 * and player. The planet's outline is projected through the active camera, while button boxes come
 * from the UI layout, and both are compared in screen coordinates. The parameter at the end runs
 * it all for two screen shapes.
 */
#include "engine/render/camera.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/planet/game_play_handler.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crater::testing {
namespace {

struct Screen {
    int width;
    int height;
};

// A level as a player meets it on a landscape and a portrait screen: the planet and every weapon
// button on screen, no two buttons over each other.
class LevelLayout : public ::testing::TestWithParam<Screen> {
  protected:
    // The options must be filled in before the scenario is built from them. A failed load is fatal
    // here, so the test body is not run.
    void SetUp() override {
        Options options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        s_ = std::make_unique<Scenario>(options);
        ASSERT_TRUE(s_->load("Splash"));
    }
    // Mode and level are chosen before the scene loads, the player only after it has run for half
    // a second. SharedInstance is used unchecked, so the level must be up by then. Each call loads
    // the scene afresh.
    void play(int mode, int player) {
        GameManager::Instance->SelectedMode = mode;
        GameManager::Instance->SelectedLevel = 1;
        s_->world().loadScene("GamePlay");
        s_->run(0.5);
        GamePlayHandler::SharedInstance->ChangePlayer(player);
        s_->run(0.2);
    }
    engine::Vec2 screen() const { return {float(GetParam().width), float(GetParam().height)}; }
    // Touching the edge counts as inside: on a screen 1280 wide, a box ending at x 1280 passes.
    bool inside(engine::UiBox box) const {
        return box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen().x && box.max.y <= screen().y;
    }
    // The boxes of the active weapon buttons.
    std::vector<std::pair<std::string, engine::UiBox>> weaponButtons() {
        std::vector<std::pair<std::string, engine::UiBox>> out;
        auto* ui = s_->world().system<engine::UiSystem>();
        engine::UiLayout layout(ui->screen());
        for (const char* name : {"LaserButton", "BombButton", "FireButton", "RedLaserButton",
                                 "BlueLaserButton", "GreenLaserButton", "PreviousLaserButton",
                                 "FireBombButton", "IceBombButton", "PlasmaBombButton"}) {
            engine::Object* o = s_->find(name);
            // The list names the buttons of all weapons; those not in use are inactive and
            // skipped, so the result depends on the player chosen.
            if (!o || !o->activeInTree()) continue;
            if (auto placed = layout.place(*o)) out.emplace_back(name, placed->box);
        }
        return out;
    }
    // The planet's outline on screen, as the box around its bounding sphere.
    engine::UiBox planetBox() {
        engine::Object* planet = s_->find("Planet");
        engine::Camera* camera = engine::Camera::active(s_->world());
        // At a scale of 0.5 the radius is 1.5. Only the x scale is read, which holds for a planet
        // scaled evenly.
        const float radius = 3.0f * planet->localScale().x; // the surface is a sphere of 6 across
        // The box starts inside out, so the first projected point replaces both corners.
        engine::UiBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        // The offsets follow the camera's own axes, so they reach the left, right, top and bottom
        // of the outline wherever the camera stands.
        for (engine::Vec3 d : {camera->object().right(), -camera->object().right(), camera->object().up(),
                               -camera->object().up()}) {
            engine::Vec3 p = camera->worldToScreenPoint(planet->position() + d * radius);
            box.min = glm::min(box.min, engine::Vec2(p.x, p.y));
            box.max = glm::max(box.max, engine::Vec2(p.x, p.y));
        }
        return box;
    }
    void checkLayout(const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(inside(planetBox())) << "planet " << planetBox().min.x << "," << planetBox().min.y << " "
                                         << planetBox().max.x << "," << planetBox().max.y;
        auto buttons = weaponButtons();
        // Without a minimum, an empty list would pass the checks below.
        EXPECT_GE(buttons.size(), 4u);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(inside(buttons[i].second)) << buttons[i].first;
            // Starting at i + 1 compares each pair once and no button with itself: four buttons
            // make six pairs.
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const auto& a = buttons[i].second;
                const auto& b = buttons[j].second;
                // Two boxes are apart when a gap separates them on at least one axis. Shared edges
                // are allowed: x from 0 to 100 beside x from 100 to 200 passes.
                const bool apart =
                    a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << buttons[i].first << " over " << buttons[j].first;
            }
        }
    }

  private:
    std::unique_ptr<Scenario> s_;
};

// Player 0 is checked as the laser and player 1 as the bombs; mode 2 adds the rockets to either.
TEST_P(LevelLayout, ThePlanetAndTheWeaponButtonsFitWithoutOverlapping) {
    play(1, 0);
    checkLayout("laser");
    play(1, 1);
    checkLayout("bombs");
    play(2, 0);
    checkLayout("rockets and laser");
    play(2, 1);
    checkLayout("rockets and bombs");
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLayout, ::testing::Values(Screen{1280, 720}, Screen{720, 1280}));

} // namespace
} // namespace crater::testing
