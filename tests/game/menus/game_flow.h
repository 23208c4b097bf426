#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crater::testing {

// A run that starts in the splash (so the game manager, the saved game and the services exist) and
// then goes straight to the screen under test. Records every address the game opens and every scene
// it activates; puts the device hooks back afterwards.
class GameFlow : public ::testing::Test {
  protected:
    void SetUp() override { start(); }

    void TearDown() override {
        engine::Device::setUrlOpener({});
        engine::Device::setInstalledPackages({});
    }

    void start(Options options = {}) {
        scenario.reset();
        scenario = std::make_unique<Scenario>(std::move(options));
        engine::Device::setUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        world().setSceneActivatedHook([this](const std::string& name) { scenes.push_back(name); });
        ASSERT_TRUE(scenario->load("Splash"));
    }

    // Replaces the current scene and plays two frames, so the new screen has had its first frame.
    void goTo(const std::string& scene) {
        world().loadScene(scene);
        s().frame();
        s().frame();
    }

    Scenario& s() { return *scenario; }
    engine::World& world() { return scenario->world(); }
    engine::Object& at(const std::string& path) {
        engine::Object* o = findAny(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Also inactive objects, by path from a root of the active scene.
    engine::Object* findAny(const std::string& path) {
        auto slash = path.find('/');
        std::string root = path.substr(0, slash);
        for (auto& r : world().activeScene().roots()) {
            if (r->name() != root) continue;
            if (slash == std::string::npos) return r.get();
            if (engine::Object* hit = r->findPath(path.substr(slash + 1))) return hit;
        }
        return nullptr;
    }
    bool active(const std::string& path) { return at(path).activeInTree(); }
    float scaleOf(const std::string& path) { return at(path).localScale().x; }
    std::string currentScene() const { return scenes.empty() ? std::string() : scenes.back(); }

    std::unique_ptr<Scenario> scenario;
    std::vector<std::string> opened;
    std::vector<std::string> scenes;
};

} // namespace crater::testing
