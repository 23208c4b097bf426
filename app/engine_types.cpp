#include "app/engine_types.h"

#include "engine/anim/anim_registration.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/character/character_registration.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/core_registration.h"
#include "engine/data/registry.h"
#include "engine/nav/nav_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_registration.h"
#include "engine/ui/sprite_loader.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"

namespace crater {
namespace {

// Headless runs and tests are silent; a window plays through SDL_mixer when a device opens.
std::unique_ptr<engine::AudioBackend> makeAudioBackend(const Options& options) {
    if (options.headless) return std::make_unique<engine::SilentAudioBackend>();
    std::string error;
    if (auto mixer = engine::makeMixerAudioBackend(error)) return mixer;
    engine::Log::warning("No sound device, playing silently: " + error);
    return std::make_unique<engine::SilentAudioBackend>();
}

} // namespace

void registerEngineTypes(engine::Registry& registry) {
    engine::registerCoreTypes(registry);
    engine::registerUiTypes(registry);
    engine::registerRenderTypes(registry);
    engine::registerAudioTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerNavTypes(registry);
    engine::registerAnimTypes(registry);
    engine::registerCharacterTypes(registry);
}

void installEngineSystems(engine::World& world, engine::AssetStore& assets,
                          const engine::ContentFolders& content, const Options& options) {
    world.setScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    world.addSystem(std::make_shared<engine::UiSystem>(world));
    engine::physicsOf(world);
    world.addSystem(std::make_shared<engine::AudioSystem>(makeAudioBackend(options)));
    engine::addSpriteLoader(assets, content);
    engine::addAudioClipLoader(assets, std::string(CRATER_GENERATED_DIR) + "/audio");
}

std::optional<glm::vec2> locateOnScreen(engine::World& world, engine::Object& object) {
    if (auto* ui = world.system<engine::UiSystem>())
        if (auto point = ui->screenPoint(object)) return point;
    engine::Camera* camera = engine::Camera::primary(world);
    if (!camera) return std::nullopt;
    glm::vec3 p = camera->worldToScreenPoint(object.position());
    if (p.z <= 0.0f) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

} // namespace crater
