/*
 * Connects the engine to the game at start-up. registerEngineTypes fills a registry with component
 * types, their fields and their callable operations under the names that content uses, and
 * installEngineSystems adds interface, physics and audio to a world and attaches the sprite and
 * audio clip loaders to the asset store. locateOnScreen works on a world set up this way: it asks
 * the interface system first and falls back on the primary camera.
 */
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
#include "engine/physics/box_shape.h"
#include "engine/physics/capsule_shape.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_shape.h"
#include "engine/physics/trigger_events.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_drawing.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sky.h"
#include "engine/ui/screen_marker.h"
#include "engine/ui/screen_stick.h"
#include "engine/ui/sprite_loader.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace crater {
namespace {

// The strings are the names that content uses, independent of the C++ names: Play is bound to
// play. Renaming a member needs only its pointer changed here, while changing a string breaks the
// content that uses it.
void registerRenderTypes(engine::Registry& r) {
    using namespace engine;
    // Material and ParticleBurst are records, not component types: they are values held in fields
    // of components, as in MeshView's material and ParticleEffect's bursts.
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
        .field("priority", &Camera::priority);
    r.type<MeshView>("MeshView").field("mesh", &MeshView::mesh).field("material", &MeshView::material);
    r.type<LineDrawing>("LineDrawing")
        .field("positions", &LineDrawing::positions)
        .field("width", &LineDrawing::width)
        .field("colorFrom", &LineDrawing::colorFrom)
        .field("endColor", &LineDrawing::endColor);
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

void registerAudioTypes(engine::Registry& r) {
    using namespace engine;
    r.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("positionalMix", &AudioSource::positionalMix)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

// Headless runs and tests are silent; a window plays through SDL_mixer when a device opens.
std::unique_ptr<engine::AudioBackend> makeAudioBackend(const Options& options) {
    // Returns before the mixer is tried, so a headless run opens no sound device.
    if (options.headless) return std::make_unique<engine::SilentAudioBackend>();
    std::string error;
    // A null result means the mixer could not be set up; the reason is left in error and logged,
    // and the game carries on silently rather than failing.
    if (auto mixer = engine::makeMixerAudioBackend(error)) return mixer;
    engine::Log::warning("No sound device, playing silently: " + error);
    return std::make_unique<engine::SilentAudioBackend>();
}

// The fields every collider shares.
template <class T> engine::Registry::TypeBuilder<T> colliderFields(engine::Registry::TypeBuilder<T> type) {
    // The member pointers belong to the Collider base, so T must derive from it. The builder is
    // returned so that each shape can chain its own fields after the shared two.
    return type.field("isTrigger", &engine::Collider::isTrigger).field("center", &engine::Collider::center);
}

void registerPhysicsTypes(engine::Registry& r) {
    using namespace engine;
    r.type<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("gravityOn", &RigidBody::gravityOn)
        .field("linearDamping", &RigidBody::linearDamping)
        .field("angularDamping", &RigidBody::angularDamping);
    colliderFields(r.type<SphereShape>("SphereShape")).field("radius", &SphereShape::radius);
    colliderFields(r.type<BoxShape>("BoxShape")).field("size", &BoxShape::size);
    colliderFields(r.type<CapsuleShape>("CapsuleShape"))
        .field("radius", &CapsuleShape::radius)
        .field("height", &CapsuleShape::height);
    colliderFields(r.type<MeshShape>("MeshShape"))
        .field("mesh", &MeshShape::mesh)
        .field("convex", &MeshShape::convex)
        .field("points", &MeshShape::points);
}

// Mesh colliders take their shape from the same procedural meshes the renderers draw.
bool proceduralMesh(const std::string& spec, std::vector<glm::vec3>& points,
                    std::vector<std::uint32_t>& indices) {
    // Built in a local first: on an unknown name the function returns false with points and
    // indices untouched.
    engine::MeshData mesh;
    // Any name starting with sphere matches, and the character at index 7 is the number passed to
    // makeSphere: sphere:3 gives 3, sphere:9 is clamped to 5, and plain sphere, too short to have
    // that character, gets 2.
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

// Runs before the game's own types are registered and before the scene loader is built on the same
// registry. A new engine component type has to be added to one of these calls before content can
// name it.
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
    engine::registerScreenStick(registry);
    engine::registerTriggerEvents(registry);
}

void installEngineSystems(engine::World& world, engine::AssetStore& assets,
                          const engine::ContentFolders& content, const Options& options) {
    world.setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    world.addSystem(std::make_shared<engine::UiSystem>(world));
    engine::physicsOf(world);
    // Set on the class, not on this world, so the mesh source is shared by the mesh colliders of
    // every world in the process.
    engine::MeshShape::setMeshSource(proceduralMesh);
    world.addSystem(std::make_shared<engine::AudioSystem>(makeAudioBackend(options)));
    engine::addSpriteLoader(assets, content);
    // Clips come from the build's generated folder, fixed at compile time, not from the content
    // folders handed to the sprite loader.
    engine::addAudioClipLoader(assets, std::string(CRATER_GENERATED_DIR) + "/audio");
}

std::optional<glm::vec2> locateOnScreen(engine::World& world, engine::Object& object) {
    // An interface element wins when the interface system can place the object; an empty answer,
    // or no such system, leads on to the camera.
    if (auto* ui = world.system<engine::UiSystem>())
        if (auto point = ui->screenPoint(object)) return point;
    engine::Camera* camera = engine::Camera::primary(world);
    if (!camera) return std::nullopt;
    glm::vec3 p = camera->worldToScreenPoint(object.position());
    // A point behind the camera can still project to some x and y, so without this depth test an
    // object behind the viewer would be given a place on screen. A point beyond the screen's edges
    // is still returned.
    if (p.z <= 0.0f) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

} // namespace crater
