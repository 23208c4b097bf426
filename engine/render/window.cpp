/*
 * Wraps an SDL window and its OpenGL ES context, and turns SDL events into the engine's own
 * WindowEvent. Creation starts the video subsystem, then tries a multisampled context before a
 * plain one; the resulting handles live in Impl, which releases them. Polling and waiting both
 * pass raw events through Impl's translate, which skips those the engine has no use for. Positions
 * and movements are converted from SDL's top-left origin to drawable pixels with y up, so callers
 * need not know the display's scale.
 */
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/log.h"

#include <string_view>

namespace engine {

namespace {

using Type = WindowEvent::Type;

Key translateKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key::Function;
    // Printable ASCII without space, which the switch has already handled, and without Delete at
    // 127. Other characters, such as accented letters, give Unknown as keys.
    if (code > 32 && code < 127) return Key::Character;
    return Key::Unknown;
}

MouseButton translateButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    default:
        return MouseButton::Other;
    }
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // The context goes before the window it was made for, and the subsystem last. The quit runs
    // unconditionally, so an Impl may exist only after SDL_InitSubSystem has succeeded; early
    // returns in create rely on this for cleanup.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    glm::vec2 pixelScale() const {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // A window without an area would divide by zero, so it counts as unscaled.
        if (w <= 0 || h <= 0) return glm::vec2(1.0f);
        return {static_cast<float>(dw) / static_cast<float>(w),
                static_cast<float>(dh) / static_cast<float>(h)};
    }

    glm::vec2 drawable() const {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {static_cast<float>(dw), static_cast<float>(dh)};
    }

    // Window points (top-left origin) to drawable pixels (bottom-left origin).
    glm::vec2 fromWindow(int x, int y) const {
        // Scales first, then flips y. With an 800 by 600 window on a 1600 by 1200 drawable, the
        // point (10, 20) becomes (20, 1160).
        const glm::vec2 scale = pixelScale();
        return {static_cast<float>(x) * scale.x, drawable().y - static_cast<float>(y) * scale.y};
    }

    bool translate(const SDL_Event& e, WindowEvent& out) const;
    bool translateWindowEvent(const SDL_WindowEvent& e, WindowEvent& out) const;
    void translateTouch(const SDL_TouchFingerEvent& e, Type type, WindowEvent& out) const;
    void translateKey(const SDL_KeyboardEvent& e, Type type, WindowEvent& out) const;
};

bool Window::Impl::translateWindowEvent(const SDL_WindowEvent& e, WindowEvent& out) const {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.type = Type::Resized;
        // Takes the drawable size rather than the event's own numbers, which are in window points
        // and would be too small on a scaled display.
        out.size = glm::ivec2(drawable());
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.type = Type::FocusGained;
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.type = Type::FocusLost;
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        out.type = Type::Exposed;
        return true;
    default:
        return false;
    }
}

void Window::Impl::translateTouch(const SDL_TouchFingerEvent& e, Type type, WindowEvent& out) const {
    // Unpacked by position so our own names stand for the event's members; a change in the event's
    // shape fails to compile here.
    const auto& [kind, timestamp, device, finger, x, y, dx, dy, pressure, windowId] = e;
    // SDL gives finger coordinates as fractions of the window, so they are multiplied by the
    // drawable size without the pixel scale. On 1600 by 1200, (0.25, 0.25) becomes (400, 900).
    const glm::vec2 size = drawable();
    out.type = type;
    out.id = static_cast<std::int64_t>(finger);
    out.position = {x * size.x, (1.0f - y) * size.y};
    out.delta = {dx * size.x, -dy * size.y};
}

void Window::Impl::translateKey(const SDL_KeyboardEvent& e, Type type, WindowEvent& out) const {
    out.type = type;
    // The qualifier is needed: inside Impl the plain name finds this member and hides the free
    // function.
    out.key = engine::translateKey(e.keysym.sym);
    // Copied into a string at once, because SDL may reuse the returned buffer on its next call.
    out.keyName = SDL_GetKeyName(e.keysym.sym);
    out.repeat = e.repeat != 0;
}

bool Window::Impl::translate(const SDL_Event& e, WindowEvent& out) const {
    // Clears what the previous event left behind, even if this one is then rejected.
    out = WindowEvent{};
    const glm::vec2 scale = pixelScale();
    switch (e.type) {
    case SDL_QUIT:
        out.type = Type::Quit;
        return true;
    case SDL_WINDOWEVENT:
        return translateWindowEvent(e.window, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Drops mouse events that SDL synthesises from touches, which would otherwise report one
        // finger twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        out.button = translateButton(e.button.button);
        out.position = fromWindow(e.button.x, e.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = Type::MouseMove;
        out.position = fromWindow(e.motion.x, e.motion.y);
        out.delta = {static_cast<float>(e.motion.xrel) * scale.x,
                     -static_cast<float>(e.motion.yrel) * scale.y};
        return true;
    case SDL_MOUSEWHEEL:
        out.type = Type::Wheel;
        // A flipped direction means the system has inverted the scrolling; the sign change undoes
        // it.
        out.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        return true;
    case SDL_FINGERDOWN:
        translateTouch(e.tfinger, Type::TouchDown, out);
        return true;
    case SDL_FINGERMOTION:
        translateTouch(e.tfinger, Type::TouchMove, out);
        return true;
    case SDL_FINGERUP:
        translateTouch(e.tfinger, Type::TouchUp, out);
        return true;
    case SDL_KEYDOWN:
        translateKey(e.key, Type::KeyDown, out);
        return true;
    case SDL_KEYUP:
        translateKey(e.key, Type::KeyUp, out);
        return true;
    case SDL_TEXTINPUT:
        out.type = Type::TextInput;
        out.text = e.text.text;
        return true;
    default:
        return false;
    }
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Window::~Window() = default;

namespace {

// A software rasteriser pays for every sample on the CPU, which costs more than twice the frame.
bool softwareRasteriser() {
    // Needs a current context, which SDL_GL_CreateContext leaves in place. A null name counts as
    // not software.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

} // namespace

std::unique_ptr<Window> Window::create(const std::string& title, int width, int height, std::string& error,
                                       WindowOptions options) {
    // Turns off SDL's conversion between touch and mouse events in both directions.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video could not start: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // These attributes apply to windows and contexts created afterwards, so they must come before
    // the loop.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Smooth edges with 4x multisampling where the display offers it on a GPU; a plain context
    // otherwise.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
        if (!impl->window) continue;
        impl->context = SDL_GL_CreateContext(impl->window);
        // The 4-sample try is kept only on hardware, while the 0-sample one accepts any renderer.
        // A rejected try destroys the window too, because the sample count is chosen when the
        // window is created.
        if (impl->context && (samples == 0 || !softwareRasteriser())) break;
        if (impl->context) SDL_GL_DeleteContext(impl->context);
        impl->context = nullptr;
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->window) {
        error = std::string("window could not be created: ") + SDL_GetError();
        return nullptr;
    }
    if (!impl->context) {
        error = std::string("OpenGL ES 3.0 context could not be created: ") + SDL_GetError();
        return nullptr;
    }
    // A refused swap interval is not fatal, and it is logged only if vsync was asked for.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::warning(std::string("vsync is not available: ") + SDL_GetError());
    // Uses new directly because make_unique cannot reach the private constructor.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

glm::ivec2 Window::drawableSize() const {
    return glm::ivec2(impl_->drawable());
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

bool Window::pollEvent(WindowEvent& event) {
    SDL_Event e;
    // Discards events that do not translate, so false means the queue is empty, not that nothing
    // happened.
    while (SDL_PollEvent(&e))
        if (impl_->translate(e, event)) return true;
    return false;
}

bool Window::waitEvent(WindowEvent& event, int timeoutMs) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
    if (impl_->translate(e, event)) return true;
    // The event that ended the wait had no translation, so the rest of the queue is tried without
    // waiting again. False can therefore come back before timeoutMs has passed.
    return pollEvent(event);
}

void Window::setCursorLocked(bool locked) {
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
        Log::warning(std::string("cursor lock is not available: ") + SDL_GetError());
}

bool Window::cursorLocked() const {
    // Asks SDL instead of remembering the request, so a lock that failed reads as unlocked.
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

void Window::showCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::startTextInput(bool enabled) {
    // TextInput events arrive only while this is on; on touch devices it can also bring up the
    // on-screen keyboard.
    if (enabled)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace engine
