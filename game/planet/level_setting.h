#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <vector>

namespace crater {

// One level of the designer-set table: its countdown, its planet and (enemies mode) its quota.
struct LevelSetting {
    float Time = 0.0f;
    engine::Ref<engine::Object> Planet;
    int EnemiesToKill = 0;
    int Rockets = 0;
};

// One mode: level n at index n - 1.
struct Modes {
    std::vector<LevelSetting> GameLevel;
};

} // namespace crater
