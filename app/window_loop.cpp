#include "app/content_textures.h"
#include "app/game_world.h"
#include "app/scene_renderer.h"
#include "app/script_player.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/input/key_codes.h"
#include "engine/render/line_drawing.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_device.h"
#include "engine/render/sky.h"
#include "engine/render/window.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace crater {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudget = 1.0 / 60.0;
// After this long without input, a screen where nothing moves is drawn again only when it changes.
constexpr double kIdleAfter = 1.0;
// A still screen still steps its world this often, so game clocks keep pace with the wall clock.
constexpr double kLongestIdleWait = 0.25;

// Nothing on screen is moving: no tween runs, no particle lives, no beam shows, no sky turns.
bool isStill(engine::World& world) {
    if (engine::tweensOf(world).activeCount() > 0) return false;
    bool moving = false;
    world.forEachComponent<engine::ParticleEffect>(
        [&moving](auto& ps) { moving = moving || ps.isPlaying(); });
    world.forEachComponent<engine::LineDrawing>([&moving](auto& line) { moving = moving || line.enabled(); });
    return !moving && engine::Sky::current(world) == nullptr;
}

int keyCode(const engine::WindowEvent& e) {
    using engine::Key;
    switch (e.key) {
    case Key::Escape:
    case Key::Back:
        return engine::keys::Escape;
    case Key::Enter:
        return engine::keys::Return;
    case Key::Backspace:
        return engine::keys::Backspace;
    case Key::Space:
        return engine::keys::Space;
    case Key::Left:
        return engine::keys::Left;
    case Key::Right:
        return engine::keys::Right;
    case Key::Up:
        return engine::keys::Up;
    case Key::Down:
        return engine::keys::Down;
    case Key::Character:
        // Letter keys carry their lower-case character as their code.
        return e.keyName.size() == 1 ? std::tolower(static_cast<unsigned char>(e.keyName[0])) : 0;
    default:
        return 0;
    }
}

int buttonIndex(engine::MouseButton b) {
    switch (b) {
    case engine::MouseButton::Left:
        return 0;
    case engine::MouseButton::Right:
        return 1;
    case engine::MouseButton::Middle:
        return 2;
    default:
        return 3;
    }
}

// Feeds one window event into the frame's input; false when the window was closed.
bool feed(const engine::WindowEvent& e, engine::InputState& in, engine::World& world,
          SceneRenderer& renderer) {
    using T = engine::WindowEvent::Type;
    switch (e.type) {
    case T::Quit:
        return false;
    case T::Resized:
        world.setScreenSize(glm::vec2(e.size));
        in.setScreenSize(glm::vec2(e.size));
        break;
    case T::MouseDown:
    case T::MouseUp:
        in.mouseButton(buttonIndex(e.button), e.type == T::MouseDown, e.position);
        break;
    case T::MouseMove:
        in.mouseMove(e.position);
        break;
    case T::Wheel:
        in.wheel(e.wheel);
        break;
    case T::TouchDown:
        in.setHasTouch(true);
        in.touchBegin(static_cast<int>(e.id), e.position);
        break;
    case T::TouchMove:
        in.touchMove(static_cast<int>(e.id), e.position);
        break;
    case T::TouchUp:
        in.touchEnd(static_cast<int>(e.id), e.position);
        break;
    case T::KeyDown:
        if (e.key == engine::Key::Function && e.keyName == "F3" && !e.repeat) renderer.toggleStats();
        if (int code = keyCode(e)) in.keyDown(code);
        break;
    case T::KeyUp:
        if (int code = keyCode(e)) in.keyUp(code);
        break;
    case T::TextInput:
        in.textInput(e.text);
        break;
    case T::FocusLost:
        in.releaseAll();
        break;
    default:
        break;
    }
    return true;
}

// Milliseconds a still screen may wait for an event: until its next timer, at most the longest wait.
int idleWaitMs(engine::World& world) {
    const double due = world.scheduler().realSecondsUntilDue(world.time().timeScale());
    return static_cast<int>(std::clamp(due, 0.0, kLongestIdleWait) * 1000.0);
}

} // namespace

int runWindowed(const Options& options) {
    std::string error;
    const char* title = options.game == "escape" ? "Crater Escape" : "Crater";
    auto window = engine::Window::create(title, options.width, options.height, error);
    if (!window) {
        engine::Log::error("No window: " + error);
        return 1;
    }
    auto device = engine::RenderDevice::create(error);
    if (!device) {
        engine::Log::error("No renderer: " + error);
        return 1;
    }
    SceneRenderer renderer(*device);
    // Made during the splash and menus, the level's textures do not hold up its first frame.
    renderer.prepareTextures([folders = contentFolders(options)] { return texturesNamedIn(folders); });
    GameWorld game(options);
    engine::World& world = game.world();
    auto& input = engine::inputOf(world);
    glm::vec2 size(window->drawableSize());
    world.setScreenSize(size);
    input.setScreenSize(size);
    engine::Device::setCursorHook([&](bool locked, bool visible) {
        window->setCursorLocked(locked);
        window->showCursor(visible);
    });
    if (auto* ui = world.system<engine::UiSystem>())
        ui->setTextEntryHook([&](bool show) { window->startTextInput(show); });

    auto commands = loadScriptFile(options.scriptFile);
    if (!commands) return 2;
    std::vector<std::string> shots;
    ScriptPlayer player(
        std::move(*commands), size, [&](const std::string& name) { return game.screenPointOf(name); },
        [&](const std::string& file) { shots.push_back(file); });
    // Screenshots read the frame just drawn, before the window swaps it away.
    auto takeShots = [&] {
        for (const auto& file : shots)
            if (!device->screenshot(file, error)) engine::Log::error("Screenshot failed: " + error);
        shots.clear();
    };
    if (!game.start()) return 1;

    bool timedShotTaken = false;
    int status = 0;
    auto last = Clock::now();
    auto lastInput = Clock::now();
    for (bool running = true; running;) {
        auto frameStart = Clock::now();
        input.beginFrame();
        engine::WindowEvent e;
        bool idle = options.scriptFile.empty() && !options.screenshotAt &&
                    std::chrono::duration<double>(frameStart - lastInput).count() > kIdleAfter &&
                    isStill(world);
        // A still screen is drawn again only when an event came or what it shows changed.
        bool mustDraw = !idle;
        auto take = [&](const engine::WindowEvent& event) {
            running = feed(event, input, world, renderer);
            mustDraw = true;
            if (event.type != engine::WindowEvent::Type::Exposed) lastInput = Clock::now();
        };
        // A still screen sleeps until an event or its next timer instead of drawing 60 frames a second.
        if (idle && window->waitEvent(e, idleWaitMs(world))) take(e);
        while (running && window->pollEvent(e))
            take(e);
        auto state = player.feed(world.time().realTime(), input);
        if (state == ScriptPlayer::Status::Failed) {
            status = 2;
            break;
        }
        if (!running || state == ScriptPlayer::Status::Quit || engine::Device::quitRequested()) {
            // A screenshot asked for just before quitting still shows the last frame.
            if (!shots.empty()) {
                renderer.draw(world, window->drawableSize());
                takeShots();
            }
            break;
        }
        auto now = Clock::now();
        world.step(std::chrono::duration<double>(now - last).count());
        last = now;
        glm::ivec2 viewport = window->drawableSize();
        bool drew = renderer.draw(world, viewport, !mustDraw);
        if (options.screenshotAt && !timedShotTaken && world.time().realTime() >= *options.screenshotAt) {
            timedShotTaken = true;
            shots.push_back(options.screenshotFile);
        }
        takeShots();
        if (drew) window->swap();
        if (options.seconds && world.time().realTime() >= *options.seconds) break;
        // A frame that finished early sleeps the rest of its budget: a still menu does not spin a core.
        double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
        renderer.setFrameTime(spent);
        if (spent < kFrameBudget)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
    }
    engine::Device::setCursorHook({});
    return status;
}

} // namespace crater
