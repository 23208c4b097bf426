#pragma once

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/render/camera.h"
#include "tests/support/fixture_content.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace crater::testing {

// The shipped content plus this folder's fixture scenes, so the fixtures use the real weapon templates.
class WeaponRange {
  public:
    static const std::string& contentDir() {
        static const FixtureContent range("weapons", "tests/game/weapons/fixtures");
        return range.dir();
    }
};

inline std::unique_ptr<Scenario> playRange(const std::string& scene) {
    Options options;
    options.contentDir = WeaponRange::contentDir();
    auto s = std::make_unique<Scenario>(options);
    if (!s->load(scene)) {
        for (const auto& line : s->log().texts())
            ADD_FAILURE() << line;
        return nullptr;
    }
    return s;
}

// Where an object shows through the main camera, in screen pixels.
inline engine::Vec2 screenPointOf(Scenario& s, const engine::Object& object) {
    engine::Camera* camera = engine::Camera::primary(s.world());
    engine::Vec3 p = camera->worldToScreenPoint(object.position());
    return {p.x, p.y};
}

inline bool clipLoops(Scenario& s, const std::string& clip) {
    auto& backend = static_cast<engine::SilentAudioBackend&>(engine::audioOf(s.world()).backend());
    for (const auto& v : backend.voices())
        if (v.clipId == clip && v.loop) return true;
    return false;
}

} // namespace crater::testing
