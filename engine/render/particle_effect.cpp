/*
 * Emits particles over a timeline and moves them. Each frame fires the bursts that are due, then
 * the steady rate, then loops or ends the timeline, and last ages, moves and removes particles,
 * the new ones included. Particles start at the object but afterwards follow only their own
 * velocity.
 */
#include "engine/render/particle_effect.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Restarts the timeline; particles still alive are kept.
void ParticleEffect::play() {
    emitting_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleEffect::stop() {
    emitting_ = false;
}

void ParticleEffect::clear() {
    particles_.clear();
}

int ParticleEffect::room() const {
    const int held = static_cast<int>(particles_.size());
    // Zero, not negative, when capacity drops below the number alive.
    return std::max(std::clamp(capacity, 0, kMaxParticles) - held, 0);
}

void ParticleEffect::emit(int count) {
    const int n = std::min(count, room());
    if (n <= 0) return;
    // Room for all the effect may hold, taken at once: a steady effect's list never grows.
    particles_.reserve(static_cast<std::size_t>(std::clamp(capacity, 0, kMaxParticles)));
    for (int i = n; i > 0; --i)
        spawnOne();
}

void ParticleEffect::onFirstFrame() {
    if (playOnStart) play();
}

void ParticleEffect::spawnOne() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Vec3 dir;
    // Points outside the unit ball are redrawn, as the cube's corners would otherwise favour
    // diagonals. Tiny ones have no usable direction.
    do {
        dir = Vec3(unit(rng_), unit(rng_), unit(rng_));
    } while (glm::length(dir) > 1.0f || glm::length(dir) < 1e-3f);
    dir = glm::normalize(dir);
    Vec3 forward = object().forward();
    float cosLimit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    if (ring) {
        Vec3 across = dir - forward * glm::dot(dir, forward);
        if (glm::length(across) > 1e-3f) dir = glm::normalize(across);
    } else if (glm::dot(dir, forward) < cosLimit) {
        dir = glm::normalize(glm::mix(dir, forward, 0.5f + 0.5f * (1.0f - cosLimit) * 0.5f));
    }
    State p;
    p.position = object().position() + dir * shapeRadius;
    float spread = std::clamp(speedSpread, 0.0f, 1.0f);
    // A spread of 0.4 gives 0.6 to 1 times speed.
    p.velocity = dir * speed * (1.0f - spread + spread * std::abs(unit(rng_)));
    p.lifetime = lifetime * (0.7f + 0.3f * std::abs(unit(rng_)));
    p.size = size;
    particles_.push_back(p);
}

void ParticleEffect::onFrame() {
    float dt = time().frameTime();
    if (emitting_) {
        playTime_ += dt;
        // Stops at the first burst not yet due, so bursts must be sorted by time.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= playTime_)
            emit(bursts[nextBurst_++].count);
        // Whole particles are emitted as far as they fit, the fraction carried to the next frame; more
        // than an effect can ever hold is never due in one frame.
        emitCarry_ += std::clamp(rate * dt, 0.0f, static_cast<float>(kMaxParticles));
        // At 1.5 particles a frame this emits 1, then 2. Particles that find no room are dropped,
        // not carried over.
        const float whole = std::floor(emitCarry_);
        emitCarry_ -= whole;
        emit(static_cast<int>(whole));
        if (playTime_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so a loop does not drift: 1.02 s of a 1 s duration
                // continues at 0.02.
                playTime_ = std::fmod(playTime_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        float t = std::clamp(p.age / std::max(p.lifetime, 1e-3f), 0.0f, 1.0f);
        p.size = size + (endSize - size) * t;
    }
    std::erase_if(particles_, [](const State& p) { return p.age >= p.lifetime; });
}

} // namespace engine
