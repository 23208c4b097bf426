/*
 * Describes the render records and components to the registry by pairing text names with pointers
 * to their members. One function does this in a single pass: two records come first, then seven
 * component types, with the calls on each entry chained so that fields and operations attach to
 * the type just named. It keeps no state of its own; everything goes into the registry passed in.
 */
#include "engine/render/render_registration.h"

#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/light.h"
#include "engine/render/line_drawing.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_material.h"
#include "engine/render/sky.h"

namespace engine {

// The strings stand apart from the C++ names. Renaming a member stops this from compiling, but its
// string stays as it is until changed by hand, and anything that looks the entry up by name
// depends on the string.
void registerRenderTypes(Registry& r) {
    // Registered as Material, yet the type is RenderMaterial, not the plain Material struct of
    // render_types.h, whose texture is a numeric handle.
    r.record<RenderMaterial>("Material")
        .field("color", &RenderMaterial::color)
        .field("texture", &RenderMaterial::texture)
        .field("emission", &RenderMaterial::emission)
        .field("unlit", &RenderMaterial::unlit)
        .field("transparent", &RenderMaterial::transparent);
    r.record<ParticleBurst>("ParticleBurst")
        .field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count);
    r.type<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("clearColor", &Camera::clearColor)
        .field("priority", &Camera::priority)
        .field("fitNarrowSide", &Camera::fitNarrowSide);
    r.type<CameraShake>("CameraShake")
        .field("duration", &CameraShake::duration)
        .field("amplitude", &CameraShake::amplitude)
        .field("frequency", &CameraShake::frequency)
        .field("playOnStart", &CameraShake::playOnStart)
        .op("Shake", &CameraShake::Shake);
    r.type<MeshView>("MeshView").field("mesh", &MeshView::mesh).field("material", &MeshView::material);
    r.type<LineDrawing>("LineDrawing")
        .field("positions", &LineDrawing::positions)
        .field("width", &LineDrawing::width)
        .field("colorFrom", &LineDrawing::colorFrom)
        .field("endColor", &LineDrawing::endColor);
    // The operation names differ in case from the members behind them: Play reaches play, and Stop
    // reaches stop.
    r.type<ParticleEffect>("ParticleEffect")
        .field("duration", &ParticleEffect::duration)
        .field("loop", &ParticleEffect::loop)
        .field("playOnStart", &ParticleEffect::playOnStart)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("speed", &ParticleEffect::speed)
        .field("size", &ParticleEffect::size)
        .field("endSize", &ParticleEffect::endSize)
        .field("colorFrom", &ParticleEffect::colorFrom)
        .field("endColor", &ParticleEffect::endColor)
        .field("rate", &ParticleEffect::rate)
        .field("bursts", &ParticleEffect::bursts)
        .field("shapeRadius", &ParticleEffect::shapeRadius)
        .field("coneAngle", &ParticleEffect::coneAngle)
        .field("ring", &ParticleEffect::ring)
        .field("speedSpread", &ParticleEffect::speedSpread)
        .field("gravity", &ParticleEffect::gravity)
        .field("additive", &ParticleEffect::additive)
        .field("capacity", &ParticleEffect::capacity)
        .field("texture", &ParticleEffect::texture)
        .op("Play", &ParticleEffect::play)
        .op("Stop", &ParticleEffect::stop);
    r.type<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient);
    r.type<Sky>("Sky").field("material", &Sky::material);
}

} // namespace engine
