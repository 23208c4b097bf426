#include "engine/core/world.h"
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Scene data may ask for any rate, burst or capacity: an effect never holds more than it can simulate,
// and a rate too large to count in one frame fills it instead of being read as garbage.
TEST(ParticleEffect, HostileRatesBurstsAndCapacitiesStayWithinTheBound) {
    struct Case {
        const char* name;
        int capacity;
        float rate;
        int burst;
        std::size_t expected;
    };
    const Case cases[] = {
        {"capacity past the bound", 2000000000, 1e6f, 0, ParticleEffect::kMaxParticles},
        {"rate past what an int counts", 300, 1e12f, 0, 300},
        {"burst past the capacity", 300, 0.0f, 2000000000, 300},
        {"negative rate and burst", 300, -1e12f, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& fx = world.createObject("Sparks").addComponent<ParticleEffect>();
        fx.capacity = c.capacity;
        fx.rate = c.rate;
        fx.loop = true;
        fx.bursts = {{0.0f, c.burst}};
        for (int frame = 0; frame < 3; ++frame)
            world.step(1.0 / 60.0);
        EXPECT_EQ(fx.particles().size(), c.expected);
    }
}

} // namespace
