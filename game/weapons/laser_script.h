#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/line_drawing.h"
#include "engine/render/particle_effect.h"

#include <vector>

namespace crater {

// Where trail particles are emitted along the beam's hit point.
struct LaserEmitParams {
    engine::Vec3 position{0.0f};
    int count = 2;
};

// One laser's beam: lines from the fire point to what the pointer aims at, with start and end effects.
// It hides the shapes it touches and counts its touches of planets that must be spared.
class LaserScript : public engine::Component {
  public:
    static constexpr float kHealthPerEarthHit = 0.1f;
    static constexpr float kEarthHitCooldown = 1.5f;

    std::vector<engine::Ref<engine::LineDrawing>> lineRenderers;
    engine::Ref<engine::Object> firePoint;
    engine::Ref<engine::Object> endPoint;
    float maximumLenght = 100.0f;
    float growWidth = 0.1f;
    float growSpeed = 0.02f;
    float shrinkSpeed = 0.02f;
    float disableDelay = 0.3f;
    engine::Ref<engine::Object> endVFX;
    engine::Ref<engine::Object> psVFX;
    engine::Ref<engine::Object> trailVFX;
    float trailInterval = 0.05f;
    bool trail = false;
    engine::Ref<engine::Camera> cam;

    engine::Ray rayMouse;
    std::vector<engine::Ref<engine::ParticleEffect>> psChilds;
    std::vector<engine::Ref<engine::ParticleEffect>> psEndVFX;
    std::vector<float> lrWidth;
    engine::Vec3 mouseCurrentPosition{0.0f};
    engine::Ref<engine::ParticleEffect> psTrailVFX;
    bool emittingTrail = false;
    bool isStarting = false;
    bool isOver = false;
    float growWait = 0.025f;
    float updateWait = 0.01f;
    LaserEmitParams emitParams;
    bool Check = false;

    void EnableLaser();
    void UpdateLaser();
    void DisableLaser(float timer);
    void RemoveCheck();

  protected:
    void onFirstFrame() override;

  private:
    void prepare();
    void aimWithCamera(engine::Camera& camera);
    void applyHitRules(engine::Object& hit);
    void hitEarth();
    void placeEnd(engine::Vec3 point);
    void startTrail(engine::Vec3 point);
    void stopTrail();
    void emitTrail();
    void facePsTowardsEnd();
    void setWidth(std::size_t line, float width);
    float width(std::size_t line) const;
    engine::Sequence grow(std::size_t line);
    engine::Sequence shrink(std::size_t line);
    engine::Sequence hold();
    engine::Sequence switchOff(float timer);

    bool prepared_ = false;
    engine::TaskId trailTask_ = 0;
    std::vector<engine::TaskId> beamTasks_;
};

} // namespace crater
