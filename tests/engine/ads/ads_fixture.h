#pragma once

#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine::test {

// A world with a preference store in a fresh folder, where ads.json can be written before the
// world's ad networks are made.
class AdsWorld : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AdsWorld() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("crater-ads-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        world_ = std::make_unique<World>();
        world_->addSystem(std::make_shared<PreferenceSystem>(dir_.string()));
    }
    ~AdsWorld() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    void writeSettings(const std::string& json) { std::ofstream(dir_ / "ads.json") << json; }
    World& world() { return *world_; }
    void run(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i)
            world_->step(kFrame);
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

} // namespace engine::test
