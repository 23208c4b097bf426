/*
 * Runs a beam through EnableLaser, repeated UpdateLaser calls and DisableLaser, which all run
 * prepare first so that the original widths are saved before they change. Sequences animate the
 * line widths, while each update places the line ends and effects and, when a camera aims, applies
 * the hit rules. The flags isStarting and isOver steer the sequences: grow runs while the first is
 * set, shrink and hold while the second is.
 */
#include "game/weapons/laser_script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/ui_manager.h"

#include <algorithm>

namespace crater {
namespace {

void collectParticles(engine::Object* root, std::vector<engine::Ref<engine::ParticleEffect>>& out) {
    // Cleared first, so a repeated collection holds no duplicates; a null root leaves the list
    // empty.
    out.clear();
    if (!root) return;
    for (auto* ps : root->findComponentsBelow<engine::ParticleEffect>(true))
        out.push_back(ps->object().getComponentRef<engine::ParticleEffect>());
}

void playAll(const std::vector<engine::Ref<engine::ParticleEffect>>& systems) {
    for (auto& ref : systems)
        if (auto* ps = ref.get()) ps->play();
}

void stopAll(const std::vector<engine::Ref<engine::ParticleEffect>>& systems) {
    for (auto& ref : systems)
        if (auto* ps = ref.get()) ps->stop();
}

void setActive(const engine::Ref<engine::Object>& ref, bool active) {
    if (auto* o = ref.get()) o->setActive(active);
}

} // namespace

void LaserScript::onFirstFrame() {
    prepare();
}

// Runs once, on the first frame or at the first use: a laser switched on before it was ever shown
// must not have its beam hidden by a later first frame.
void LaserScript::prepare() {
    if (prepared_) return;
    prepared_ = true;
    lrWidth.clear();
    for (auto& ref : lineRenderers) {
        auto* lr = ref.get();
        // A missing line still stores a width of 0, which keeps lrWidth in step with the indexes
        // of lineRenderers.
        lrWidth.push_back(lr ? lr->width : 0.0f);
        if (!lr) continue;
        lr->width = 0.0f;
        lr->setEnabled(false);
    }
    setActive(endVFX, false);
    setActive(psVFX, false);
    collectParticles(endVFX.get(), psEndVFX);
    collectParticles(psVFX.get(), psChilds);
    if (!trail) return;
    if (auto* t = trailVFX.get()) psTrailVFX = t->getComponentRef<engine::ParticleEffect>();
    if (auto* ps = psTrailVFX.get()) ps->stop();
}

float LaserScript::width(std::size_t line) const {
    auto* lr = line < lineRenderers.size() ? lineRenderers[line].get() : nullptr;
    return lr ? lr->width : 0.0f;
}

void LaserScript::setWidth(std::size_t line, float w) {
    if (auto* lr = line < lineRenderers.size() ? lineRenderers[line].get() : nullptr) lr->width = w;
}

void LaserScript::EnableLaser() {
    prepare();
    // Shrink, hold or grow tasks left from an earlier switch would fight over the same widths, so
    // they are stopped before new ones start.
    for (auto id : beamTasks_)
        stopSequence(id);
    beamTasks_.clear();
    for (auto& ref : lineRenderers)
        if (auto* lr = ref.get()) lr->setEnabled(true);
    setActive(endVFX, true);
    setActive(psVFX, true);
    playAll(psEndVFX);
    playAll(psChilds);
    // grow loops only while isStarting is set, so the flag must be up before the sequences start
    // below.
    isStarting = true;
    isOver = false;
    for (std::size_t i = 0; i < lineRenderers.size(); ++i)
        beamTasks_.push_back(startSequence(grow(i)));
    facePsTowardsEnd();
}

engine::Sequence LaserScript::grow(std::size_t line) {
    float base = line < lrWidth.size() ? lrWidth[line] : 0.0f;
    float peak = base + growWidth;
    bool widening = true;
    while (isStarting) {
        float w = width(line);
        if (widening) {
            w = std::min(w + growSpeed, peak);
            widening = w < peak;
            setWidth(line, w);
        } else if (w - growSpeed >= base) {
            setWidth(line, w - growSpeed / 2.0f);
        } else {
            setWidth(line, base);
            co_return;
        }
        co_await engine::WaitSeconds{growWait};
    }
}

void LaserScript::UpdateLaser() {
    prepare();
    if (auto* fire = firePoint.get()) {
        for (auto& ref : lineRenderers)
            if (auto* lr = ref.get()) lr->setPosition(0, fire->position());
        if (auto* ps = psVFX.get()) ps->setPosition(fire->position());
    } else {
        engine::Log::info("There is no fire point in the inspector.");
    }
    // A camera takes precedence: endPoint is used only when cam is not set.
    if (auto* camera = cam.get()) {
        aimWithCamera(*camera);
    } else if (auto* end = endPoint.get()) {
        placeEnd(end->position());
        if (auto* t = trailVFX.get()) t->setPosition(end->position());
    }
    facePsTowardsEnd();
}

// Casts a ray through the first touch, or the mouse when nothing touches, and ends the beam at the
// hit. A miss stretches it to maximumLenght and stops the trail.
void LaserScript::aimWithCamera(engine::Camera& camera) {
    engine::InputState& input = engine::inputOf(world());
    engine::Vec2 pointer = !input.touches().empty() ? input.touches()[0].position : input.mousePosition();
    rayMouse = camera.screenPointToRay(pointer);
    auto hit = engine::physicsOf(world()).raycast(rayMouse.origin, rayMouse.direction, maximumLenght);
    engine::Object* target = hit ? hit->object.get() : nullptr;
    if (!target) {
        placeEnd(rayMouse.pointAt(maximumLenght));
        stopTrail();
        return;
    }
    placeEnd(hit->point);
    if (auto* end = endVFX.get()) end->setRotation(engine::lookRotation(-hit->normal));
    // emitTrail reads this on each repeat, so the running trail follows the hit point without a
    // restart.
    mouseCurrentPosition = hit->point;
    if (trail && !emittingTrail) startTrail(hit->point);
    applyHitRules(*target);
}

void LaserScript::applyHitRules(engine::Object& hit) {
    if (hit.hasTag("shape")) {
        hit.setActive(false);
        return;
    }
    if (hit.hasTag("earth") && !Check) hitEarth();
}

// Check blocks further hits for 1.5 seconds, since the beam may rest on the planet for many
// updates. Each counted hit adds 0.1 to the health bar, so a bar that starts empty fails the level
// on the tenth.
void LaserScript::hitEarth() {
    Check = true;
    auto* ui = UIManager::Instance.get();
    engine::Object* bar = ui ? ui->healthBar.get() : nullptr;
    if (auto* image = bar ? bar->getComponent<engine::Image>() : nullptr) {
        // Ten tenths in floats land a hair off 1: a bar that is full to the eye counts as full.
        float fill = image->fillAmount() + kHealthPerEarthHit;
        image->setFillAmount(fill >= 0.999f ? 1.0f : fill);
        if (image->fillAmount() == 1.0f) ui->OnLevelFailedPannelShow();
    }
    if (auto* gm = GameManager::Instance.get(); gm && gm->Vibration) engine::Device::vibrate();
    callLater(&LaserScript::RemoveCheck, kEarthHitCooldown);
}

void LaserScript::RemoveCheck() {
    Check = false;
}

void LaserScript::placeEnd(engine::Vec3 point) {
    for (auto& ref : lineRenderers)
        if (auto* lr = ref.get()) lr->setPosition(lr->pointCount() - 1, point);
    if (auto* end = endVFX.get()) end->setPosition(point);
}

void LaserScript::startTrail(engine::Vec3 point) {
    emittingTrail = true;
    emitParams.position = point;
    trailTask_ = callRepeating(&LaserScript::emitTrail, 0.0f, trailInterval);
}

void LaserScript::stopTrail() {
    if (!emittingTrail) return;
    emittingTrail = false;
    cancelCall(trailTask_);
}

void LaserScript::emitTrail() {
    emitParams.position = mouseCurrentPosition;
    if (auto* t = trailVFX.get()) t->setPosition(emitParams.position);
    if (auto* ps = psTrailVFX.get()) ps->emit(emitParams.count);
}

void LaserScript::facePsTowardsEnd() {
    auto* ps = psVFX.get();
    auto* end = endVFX.get();
    if (!ps || !end) return;
    engine::Vec3 direction = end->position() - ps->position();
    // Nearly coincident points give no usable direction, so the old rotation is kept.
    if (glm::length(direction) > 1e-4f) ps->setRotation(engine::lookRotation(direction));
}

void LaserScript::DisableLaser(float timer) {
    prepare();
    startSequence(switchOff(timer));
}

// Flips the flags first, which ends grow and lets shrink and hold run, then waits out the timer
// before hiding the lines.
engine::Sequence LaserScript::switchOff(float timer) {
    isStarting = false;
    isOver = true;
    for (std::size_t i = 0; i < lineRenderers.size(); ++i)
        beamTasks_.push_back(startSequence(shrink(i)));
    beamTasks_.push_back(startSequence(hold()));
    stopAll(psEndVFX);
    stopAll(psChilds);
    co_await engine::WaitSeconds{timer};
    // EnableLaser may have run during the wait; the lines then belong to the new beam and must
    // stay enabled.
    if (isStarting) co_return;
    isOver = false;
    for (auto& ref : lineRenderers)
        if (auto* lr = ref.get()) lr->setEnabled(false);
    // Only a miss stops the embers while aiming; a beam that is gone must not go on sparking.
    stopTrail();
}

engine::Sequence LaserScript::shrink(std::size_t line) {
    while (isOver && width(line) > 0.0f) {
        // The lower limit of zero ends the loop and keeps the width from going negative; a width
        // of 0.1 takes about five steps of 0.02.
        setWidth(line, std::max(0.0f, width(line) - shrinkSpeed));
        co_await engine::WaitSeconds{growWait};
    }
}

engine::Sequence LaserScript::hold() {
    // Keeps the fading beam on its aim after the caller stops updating it.
    while (isOver) {
        UpdateLaser();
        co_await engine::WaitSeconds{updateWait};
    }
}

} // namespace crater
