#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;
class AudioSource;
class World;

// Owns the world's audio backend (silent headless and in tests, SDL_mixer in the window; the app
// chooses) and advances it every frame on real time, after bringing each source's settings across.
class AudioSystem : public System {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void lateFrame(World& world) override;
    void add(Ref<AudioSource> source);

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
};

// The world's audio system; a silent one is added when the world has none.
AudioSystem& audioOf(World& world);

// Clips by id from <folder>/<id>.wav. A missing or unreadable file gives 0.5 s of silence and a
// warning, so the game plays on; an id that is not a plain name is refused.
void addAudioClipLoader(AssetStore& assets, const std::string& folder);

} // namespace engine
