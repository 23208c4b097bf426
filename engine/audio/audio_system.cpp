/*
 * Connects audio sources to one backend per system and supplies clips to the asset store. In
 * lateFrame the sources pass on their settings before the backend advances, so a changed volume or
 * loop flag counts for that same frame. The clip loader separates a bad id, which is an error,
 * from a file that cannot be loaded, which yields a silent clip.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

constexpr int kSilentRate = 22050;
constexpr float kSilentSeconds = 0.5f;

// Ids name files in one folder: nothing that could step out of it.
bool isPlainClipId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    // isalnum is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Makes 22050 * 0.5 = 11025 zero samples in mono.
std::shared_ptr<AudioClip> silentClip(const std::string& id) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kSilentRate * kSilentSeconds), 0);
    return std::make_shared<AudioClip>(id, std::move(samples), kSilentRate, 1);
}

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = makeSilentAudioBackend();
}

void AudioSystem::lateFrame(World& world) {
    // References that test false must go first, because the loop below dereferences what remains.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (auto& source : sources_)
        source->sync(*backend_);
    backend_->update(world.time().realFrameTime());
}

void AudioSystem::add(Ref<AudioSource> source) {
    sources_.push_back(std::move(source));
}

AudioSystem& audioOf(World& world) {
    if (auto* s = world.system<AudioSystem>()) return *s;
    return world.addSystem(std::make_shared<AudioSystem>(makeSilentAudioBackend()));
}

void addAudioClipLoader(AssetStore& assets, const std::string& folder) {
    assets.addLoader<AudioClip>([folder](const std::string& id,
                                         std::string& error) -> std::shared_ptr<AudioClip> {
        // Checked before the path is built; this refusal sets error and returns nullptr, so no
        // silent clip is substituted.
        if (!isPlainClipId(id)) {
            error = "audio clip id '" + id + "' is not a plain name";
            return nullptr;
        }
        std::string path = (std::filesystem::path(folder) / (id + ".wav")).string();
        std::string reason;
        if (auto clip = AudioClip::loadWav(id, path, reason)) return clip;
        Log::warning("Audio clip '" + id + "' could not be loaded (" + reason + "); using 0.5 s of silence");
        return silentClip(id);
    });
}

} // namespace engine
