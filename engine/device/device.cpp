/*
 * Carries out device requests through one shared, mutex-guarded state that holds the installed
 * hooks and the last requested settings. A request records its value or copies its hook under the
 * lock, then lets go of the lock before calling out, so a hook may call back into Device.
 * Vibration and link opening fall back to SDL when no replacement is installed, while cursor and
 * text input changes are only remembered until a hook exists. The quit flag is a separate atomic
 * and needs no lock.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "engine/device/address_filter.h"

#include <SDL.h>
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// The first haptic device, opened on the first vibration and kept until the process ends.
class Haptics {
  public:
    Haptics() { open(); }
    // The device has to close before its subsystem shuts down, and members are destroyed only
    // after this body, hence the explicit reset. The subsystem is left alone if SDL has already
    // ended it.
    ~Haptics() {
        device_.reset();
        if (initialised_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    bool rumble() { return device_ && SDL_HapticRumblePlay(device_.get(), 0.5f, 200) == 0; }

  private:
    struct Close {
        void operator()(SDL_Haptic* haptic) const {
            // The state is a static, so this can run at process exit after SDL itself was shut
            // down; closing the handle then would touch a dead subsystem.
            if (SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(haptic);
        }
    };

    // A failure at any step leaves device_ null, which rumble() reports as false. initialised_
    // stays true even when no device is found, so the destructor still balances the successful
    // init.
    void open() {
        initialised_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (!initialised_ || SDL_NumHaptics() < 1) return;
        device_.reset(SDL_HapticOpen(0));
        if (device_ && SDL_HapticRumbleInit(device_.get()) != 0) device_.reset();
    }

    bool initialised_ = false;
    std::unique_ptr<SDL_Haptic, Close> device_;
};

struct DeviceState {
    std::mutex mutex;
    std::unique_ptr<Haptics> haptics;
    bool vibrationWarned = false;
    Device::Vibrator vibrator;
    Device::UrlOpener opener;
    std::vector<std::string> packages;
    bool cursorLocked = false;
    bool cursorVisible = true;
    Device::CursorHook cursorHook;
    bool textInput = false;
    Device::TextInputHook textInputHook;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
// Repeated calls return the same instance, which is why setters may call it once for the lock and
// again for the field.
DeviceState& state() {
    static DeviceState instance;
    return instance;
}

std::atomic<bool> quitFlag{false};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool systemOpen(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::warning("Could not open the address \"" + address + "\": " + SDL_GetError());
    return false;
}

// Passes lock and visibility together, both read under one lock, so the hook gets a consistent
// pair. Callers must have released the mutex first: it is not recursive, and locking it again here
// would deadlock.
void applyCursor() {
    DeviceState& s = state();
    std::unique_lock lock(s.mutex);
    const Device::CursorHook hook = s.cursorHook;
    const bool locked = s.cursorLocked;
    const bool visible = s.cursorVisible;
    lock.unlock();
    if (hook) hook(locked, visible);
}

void setTextInput(bool active) {
    DeviceState& s = state();
    std::unique_lock lock(s.mutex);
    s.textInput = active;
    const Device::TextInputHook hook = s.textInputHook;
    lock.unlock();
    if (hook) hook(active);
}

} // namespace

void Device::vibrate() {
    DeviceState& s = state();
    std::unique_lock lock(s.mutex);
    if (const Vibrator vibrator = s.vibrator) {
        lock.unlock();
        vibrator();
        return;
    }
    // Created while the lock is held, so two callers cannot both open the device. An instance that
    // found no hardware is kept too, so later calls don't search again.
    if (!s.haptics) s.haptics = std::make_unique<Haptics>();
    if (s.haptics->rumble() || s.vibrationWarned) return;
    s.vibrationWarned = true;
    lock.unlock();
    Log::info("Vibration is not supported on this device");
}

void Device::setVibrator(Vibrator vibrator) {
    std::lock_guard lock(state().mutex);
    state().vibrator = std::move(vibrator);
}

bool Device::openUrl(const std::string& address) {
    const std::string cleaned = trimmed(address);
    if (!isOpenableAddress(cleaned)) {
        Log::warning("Refused to open the address \"" + address +
                     "\": only http, https, fb and twitter links are opened");
        return false;
    }
    // The opener is given the trimmed text, the same text that passed the check, and runs without
    // the lock because it may take long or call back.
    std::unique_lock lock(state().mutex);
    const UrlOpener opener = state().opener;
    lock.unlock();
    return opener ? opener(cleaned) : systemOpen(cleaned);
}

void Device::setUrlOpener(UrlOpener opener) {
    std::lock_guard lock(state().mutex);
    state().opener = std::move(opener);
}

void Device::quit() {
    quitFlag = true;
}

bool Device::quitRequested() {
    return quitFlag;
}

std::vector<std::string> Device::installedPackages() {
    std::lock_guard lock(state().mutex);
    return state().packages;
}

void Device::setInstalledPackages(std::vector<std::string> packages) {
    std::lock_guard lock(state().mutex);
    state().packages = std::move(packages);
}

void Device::setCursorLock(bool locked) {
    {
        std::lock_guard lock(state().mutex);
        state().cursorLocked = locked;
    }
    applyCursor();
}

bool Device::cursorLocked() {
    std::lock_guard lock(state().mutex);
    return state().cursorLocked;
}

void Device::setCursorVisible(bool visible) {
    {
        std::lock_guard lock(state().mutex);
        state().cursorVisible = visible;
    }
    applyCursor();
}

bool Device::cursorVisible() {
    std::lock_guard lock(state().mutex);
    return state().cursorVisible;
}

void Device::setCursorHook(CursorHook hook) {
    {
        std::lock_guard lock(state().mutex);
        state().cursorHook = std::move(hook);
    }
    applyCursor();
}

void Device::startTextInput() {
    setTextInput(true);
}

void Device::stopTextInput() {
    setTextInput(false);
}

bool Device::textInputActive() {
    std::lock_guard lock(state().mutex);
    return state().textInput;
}

// Only stores the hook; unlike setCursorHook() it does not report the current state, so the hook
// is first called at the next start or stop.
void Device::setTextInputHook(TextInputHook hook) {
    std::lock_guard lock(state().mutex);
    state().textInputHook = std::move(hook);
}

} // namespace engine
