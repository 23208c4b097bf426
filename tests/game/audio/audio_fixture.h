/*
 * Gives audio tests an engine world whose sound goes to a silent backend, so a test can ask which
 * voices play. SetUp only prepares an empty data folder; start must run before world or backend is
 * used. After that, run moves time on in fixed frames and heard reports the voices that are not
 * paused. TearDown drops the world before it deletes the folder.
 */
#pragma once

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace crater::testing {

// A world with a silent audio backend and a preference store in a fresh folder.
struct AudioWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    // Borrowed: ownership moves into the audio system in start, so this pointer is stale after
    // world is reset, until start sets it again.
    engine::SilentAudioBackend* backend = nullptr;
    engine::LogCapture log;

    void SetUp() override {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("crater-audio-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Makes the world, with the store holding the given sound setting when there is one.
    void start(const std::optional<std::string>& soundSetting = std::nullopt) {
        world = std::make_unique<engine::World>();
        auto silent = std::make_unique<engine::SilentAudioBackend>();
        backend = silent.get();
        world->addSystem(std::make_shared<engine::AudioSystem>(std::move(silent)));
        auto& prefs = world->addSystem(std::make_shared<engine::PreferenceSystem>(dataDir.string())).store();
        // Written before any game component exists, so code that reads the setting on creation
        // finds it.
        if (soundSetting) prefs.setString("sounds_settings_key", *soundSetting);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: run(1.0) gives 60 steps and run(kFrame)
        // exactly one.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world->step(kFrame);
    }
    static std::shared_ptr<engine::AudioClip> clip(const std::string& id, float seconds = 1.0f) {
        // The sample count follows the length: 2.0f gives 2000 samples.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(1000 * seconds), 100);
        return std::make_shared<engine::AudioClip>(id, std::move(samples), 1000, 1);
    }
    // Clip ids of the voices a listener hears now.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const auto& v : backend->voices())
            if (!v.paused) out.push_back(v.clipId);
        return out;
    }
};

} // namespace crater::testing
