#include "app/engine_types.h"

#include "engine/anim/nav_anim_types.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/character/character_types.h"
#include "engine/core/log.h"
#include "engine/core/object_activator.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"
#include "engine/render/sky.h"
#include "engine/ui/screen_marker.h"
#include "engine/ui/sprite_loader.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace crater {
namespace {

void registerRenderTypes(engine::Registry& r) {
    using namespace engine;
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
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
    r.type<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material);
    r.type<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("widthMultiplier", &LineRenderer::widthMultiplier)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
    r.type<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("bursts", &ParticleSystem::bursts)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("gravity", &ParticleSystem::gravity)
        .field("additive", &ParticleSystem::additive)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("texture", &ParticleSystem::texture)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop);
    r.type<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient);
    r.type<Sky>("Sky").field("material", &Sky::material);
}

void registerAudioTypes(engine::Registry& r) {
    using namespace engine;
    r.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

// Headless runs and tests are silent; a window plays through SDL_mixer when a device opens.
std::unique_ptr<engine::AudioBackend> makeAudioBackend(const Options& options) {
    if (options.headless) return std::make_unique<engine::SilentAudioBackend>();
    std::string error;
    if (auto mixer = engine::makeMixerAudioBackend(error)) return mixer;
    engine::Log::warning("No sound device, playing silently: " + error);
    return std::make_unique<engine::SilentAudioBackend>();
}

// The fields every collider shares.
template <class T> engine::Registry::TypeBuilder<T> colliderFields(engine::Registry::TypeBuilder<T> type) {
    return type.field("isTrigger", &engine::Collider::isTrigger).field("center", &engine::Collider::center);
}

void registerPhysicsTypes(engine::Registry& r) {
    using namespace engine;
    r.type<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
    colliderFields(r.type<SphereCollider>("SphereCollider")).field("radius", &SphereCollider::radius);
    colliderFields(r.type<BoxCollider>("BoxCollider")).field("size", &BoxCollider::size);
    colliderFields(r.type<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
    colliderFields(r.type<MeshCollider>("MeshCollider"))
        .field("mesh", &MeshCollider::mesh)
        .field("convex", &MeshCollider::convex)
        .field("points", &MeshCollider::points);
}

// Mesh colliders take their shape from the same procedural meshes the renderers draw.
bool proceduralMesh(const std::string& spec, std::vector<glm::vec3>& points,
                    std::vector<std::uint32_t>& indices) {
    engine::MeshData mesh;
    if (spec.rfind("sphere", 0) == 0)
        mesh = engine::makeSphere(spec.size() > 7 ? std::clamp(spec[7] - '0', 0, 5) : 2);
    else if (spec == "box")
        mesh = engine::makeBox(glm::vec3(1.0f));
    else if (spec == "rocket")
        mesh = engine::makeRocket();
    else if (spec == "ship")
        mesh = engine::makeShip();
    else
        return false;
    points = mesh.positions;
    indices = mesh.indices;
    return true;
}

} // namespace

void registerEngineTypes(engine::Registry& registry) {
    registry.type<engine::ObjectActivator>("ObjectActivator")
        .field("activate", &engine::ObjectActivator::activate)
        .field("deactivate", &engine::ObjectActivator::deactivate);
    engine::registerUiTypes(registry);
    registerRenderTypes(registry);
    registerAudioTypes(registry);
    registerPhysicsTypes(registry);
    engine::registerNavAnimTypes(registry);
    engine::registerCharacterTypes(registry);
    engine::registerScreenMarker(registry);
}

void installEngineSystems(engine::World& world, engine::AssetStore& assets, const std::string& contentDir,
                          const Options& options) {
    world.setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    world.addSystem(std::make_shared<engine::UiSystem>(world));
    engine::physicsOf(world);
    engine::MeshCollider::setMeshSource(proceduralMesh);
    world.addSystem(std::make_shared<engine::AudioSystem>(makeAudioBackend(options)));
    engine::addSpriteLoader(assets, contentDir);
    engine::addAudioClipLoader(assets, std::string(CRATER_GENERATED_DIR) + "/audio");
}

std::optional<glm::vec2> locateOnScreen(engine::World& world, engine::Object& object) {
    if (auto* ui = world.system<engine::UiSystem>())
        if (auto point = ui->screenPoint(object)) return point;
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera) return std::nullopt;
    glm::vec3 p = camera->worldToScreenPoint(object.position());
    if (p.z <= 0.0f) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

} // namespace crater
