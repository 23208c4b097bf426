/*
 * Plays effects and music on two separate sources under one sound switch, which is read from the
 * preferences at creation. onCreate has to run first, since it makes the sources; the other
 * methods check for them and play nothing without them. Changing the switch or a volume acts on
 * the live sources at once, but nothing is stored until PersistSetting is called, and that saves
 * the switch alone.
 */
#include "game/audio/sound_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/preference_system.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace crater {

namespace {

// "True" or "False" in any letter case, blanks around allowed.
std::optional<bool> parseSwitch(std::string_view text) {
    // isspace and tolower are undefined for negative values, and char may be signed, hence the
    // casts to unsigned char.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    auto is = [text](std::string_view word) {
        // Sizes are compared first so that equal never reads past word. Only text is lowered, so
        // word must be given in lower case.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

engine::Ref<engine::AudioSource> addSource(engine::Object& holder) {
    auto& source = holder.addComponent<engine::AudioSource>();
    return engine::Ref<engine::AudioSource>(
        std::static_pointer_cast<engine::AudioSource>(source.shared_from_this()));
}

} // namespace

void SoundManager::onCreate() {
    Singleton<SoundManager>::onCreate();
    // Effects and vocals use the first source and music the second, so stopping an effect leaves
    // the music playing.
    _FGAudioSource = addSource(object());
    _BGAudioSource = addSource(object());
    readSetting();
}

void SoundManager::readSetting() {
    // The current value serves as the default, so a run with no stored setting parses cleanly and
    // changes nothing.
    std::string stored =
        engine::prefsOf(world()).getString(SoundsSettingsKey, _soundEnabled ? "True" : "False");
    std::optional<bool> value = parseSwitch(stored);
    if (!value) {
        engine::Log::error("SoundManager: the stored sound setting '" + stored +
                           "' is not a valid Boolean; sound stays on");
        return;
    }
    _soundEnabled = *value;
}

bool SoundManager::IsEffectsPlaying() const {
    return _FGAudioSource && _FGAudioSource->isPlaying();
}

void SoundManager::setEnableSounds(bool value) {
    _soundEnabled = value;
    if (_BGAudioSource) _BGAudioSource->setEnabled(value);
    if (_FGAudioSource) _FGAudioSource->setEnabled(value);
}

void SoundManager::setMusicEnabled(bool value) {
    _soundEnabled = value;
    if (_BGAudioSource) _BGAudioSource->setEnabled(value);
}

void SoundManager::setEffectsEnabled(bool value) {
    _soundEnabled = value;
    if (_FGAudioSource) _FGAudioSource->setEnabled(value);
}

void SoundManager::setEffectsVolume(float value) {
    // The field may exceed one while the source is capped: 1.5 is kept as 1.5 but played at 1, and
    // -0.2 becomes 0 in both.
    _effectsVolume = std::max(value, 0.0f);
    if (_FGAudioSource) _FGAudioSource->volume = std::min(_effectsVolume, 1.0f);
}

void SoundManager::setMusicVolume(float value) {
    _musicVolume = std::max(value, 0.0f);
    if (_BGAudioSource) _BGAudioSource->volume = std::min(_musicVolume, 1.0f);
}

void SoundManager::Play() {
    if (!_defaultBGClip) {
        engine::Log::warning("Default Audio Clip is required for SoundManager ");
        return;
    }
    PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayEffect(const Clip& clip) {
    if (!_soundEnabled || !clip || !_FGAudioSource) return;
    _FGAudioSource->playOnce(clip, 1.0f);
}

void SoundManager::PlayEffect(const Clip& clip, bool loop) {
    if (!_FGAudioSource) return;
    _FGAudioSource->clip = clip;
    _FGAudioSource->loop = loop;
    _FGAudioSource->play();
}

// The clip is ignored: whatever the effects source is playing stops, a vocal included.
void SoundManager::StopEffect(const Clip&) {
    if (_FGAudioSource) _FGAudioSource->stop();
}

void SoundManager::PlayVocal(const Clip& clip) {
    if (!_soundEnabled || !clip || !_FGAudioSource) return;
    _FGAudioSource->stop();
    _FGAudioSource->clip = clip;
    _FGAudioSource->play();
}

void SoundManager::PlayBackgroundMusic(const Clip& clip) {
    if (!_soundEnabled || !clip || !_BGAudioSource) return;
    _BGAudioSource->clip = clip;
    _BGAudioSource->loop = true;
    _BGAudioSource->play();
}

void SoundManager::PersistSetting() {
    engine::PreferenceStore& prefs = engine::prefsOf(world());
    // Writes the words that readSetting parses back, so the two must stay in step.
    prefs.setString(SoundsSettingsKey, _soundEnabled ? "True" : "False");
    prefs.flush();
}

} // namespace crater
