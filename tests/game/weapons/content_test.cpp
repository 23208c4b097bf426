#include "tests/game/weapons/weapon_range.h"

#include <gtest/gtest.h>

namespace crater::testing {
namespace {

// The weapon templates, loaded through the fixture scenes and played for a while, report no problem.
TEST(WeaponContentTest, RangesBuiltFromTheWeaponTemplatesLoadAndPlayCleanly) {
    for (const char* scene : {"WeaponsRange", "RocketRange", "Squadron"}) {
        auto range = playRange(scene);
        ASSERT_TRUE(range) << scene;
        range->run(1.0);
        for (const auto& line : range->log().lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << scene << ": " << line.text;
    }
}

} // namespace
} // namespace crater::testing
