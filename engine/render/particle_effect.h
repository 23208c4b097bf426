#pragma once

#include "engine/core/component.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// A CPU particle effect: emits over its duration (and in bursts), each particle living lifetime
// seconds of game time. Simulated every frame, headless too, so a game can read what it does; the
// window draws the particles. Random numbers come from a fixed seed: the same run looks the same.
class ParticleEffect : public Component {
  public:
    struct State {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
    };

    float duration = 1.0f;
    bool loop = false;
    bool playOnStart = true;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float size = 0.3f;
    float endSize = 0.0f;
    Color colorFrom{1.0f, 0.8f, 0.4f, 1.0f};
    Color endColor{1.0f, 0.2f, 0.0f, 0.0f};
    float rate = 20.0f; // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0.1f;
    float coneAngle = 180.0f; // half-angle around the object's forward; 180 is a sphere
    bool ring = false;        // emit in the plane across the object's forward: a flat ring
    float speedSpread = 0.4f; // 0: every particle at `speed`; 1: anywhere from 0 to `speed`
    float gravity = 0.0f;
    bool additive = true;
    int capacity = 300;
    std::string texture; // empty: soft round dots

    void play();
    void stop(); // stops emitting; living particles fade out
    void clear();
    void emit(int count);
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<State>& particles() const { return particles_; }
    // How long after a stop the last particle can live.
    float maxLifetime() const { return lifetime; }

  protected:
    void onFirstFrame() override;
    void onFrame() override;

  private:
    void spawnOne();
    std::vector<State> particles_;
    bool emitting_ = false;
    float playTime_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    std::minstd_rand rng_{12345u};
};

} // namespace engine
