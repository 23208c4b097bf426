#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/window_event.h"

namespace engine {

struct WindowOptions {
    bool hidden = false;
    bool vsync = true;
};

// The game's window with a current OpenGL ES 3.0 context. One finger is one touch, never also a click.
class Window {
  public:
    static std::unique_ptr<Window> create(const std::string& title, int width, int height, std::string& error,
                                          WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void swap();
    bool pollEvent(WindowEvent& event);
    // Sleeps until an event arrives or timeoutMs passes, so a still menu does not spin a core.
    bool waitEvent(WindowEvent& event, int timeoutMs);
    void setCursorLocked(bool locked);
    bool cursorLocked() const;
    void showCursor(bool visible);
    void setTitle(const std::string& title);
    void startTextInput(bool enabled);

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
