#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the game asks of the phone or desktop it runs on. Callable from the main thread at any time;
// the window and the headless runner install the hooks that carry requests out.
class Device {
  public:
    using UrlOpener = std::function<bool(const std::string& address)>;
    using Vibrator = std::function<void()>;
    using CursorHook = std::function<void(bool locked, bool visible)>;
    using TextInputHook = std::function<void(bool active)>;

    // Rumbles the first haptic device (strength 0.5, 200 ms). Without one, logs "Vibration is not
    // supported on this device" once. A vibrator set with setVibrator replaces the hardware.
    static void vibrate();
    static void setVibrator(Vibrator vibrator); // empty: the hardware again

    // Opens a web or social-app link with the system (never through a shell). Surrounding spaces are
    // trimmed; other addresses are refused with a warning. Returns whether the address was opened.
    static bool openUrl(const std::string& address);
    static void setUrlOpener(UrlOpener opener); // headless runs and tests record instead; empty: the system

    // The frame loop checks quitRequested() and ends.
    static void quit();
    static bool quitRequested();

    // Package ids of the installed apps. Desktops have none unless the app's settings give a list.
    static std::vector<std::string> installedPackages();
    static void setInstalledPackages(std::vector<std::string> packages);

    // Pointer lock and visibility; the window applies them through the hook, which is called at once
    // when installed and again on every change.
    static void setCursorLock(bool locked);
    static bool cursorLocked();
    static void setCursorVisible(bool visible);
    static bool cursorVisible();
    static void setCursorHook(CursorHook hook);

    // Text entry (on-screen keyboard on phones): the interface starts it while a text field has focus.
    static void startTextInput();
    static void stopTextInput();
    static bool textInputActive();
    static void setTextInputHook(TextInputHook hook);
};

} // namespace engine
