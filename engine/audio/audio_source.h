#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSystem;

// Plays clips on a scene object: one main voice (play/pause/stop, looping or not) and any number of
// one-shots on top. A disabled source is silent: disabling stops everything it plays.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f; // 0..1, applied every frame
    bool playOnStart = true;
    float positionalMix = 0.0f; // 0 flat, 1 fully positional

    // Takes room for a few one-shots at once, so that playing them takes no memory mid-level.
    AudioSource();

    // Starts the clip from the beginning, or resumes it when it was paused.
    void play();
    // Plays a clip once on top of whatever this source plays; the source's own clip is untouched.
    void playOnce(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void pause();
    void resume();
    // Stops the main voice and every one-shot.
    void stop();
    // True while the main voice plays (not paused, not ended).
    bool isPlaying() const;
    // Seconds into the main voice's clip; 0 when nothing is playing or paused.
    float time() const;

    // Called by the audio system each frame: keeps volume and loop current, drops ended one-shots.
    void sync(AudioBackend& backend);

  protected:
    void onActivate() override;
    void onDeactivate() override;
    void onRemove() override;

  private:
    AudioBackend* liveBackend() const;
    AudioBackend* backendForPlay(const char* what);
    void silence(AudioBackend& backend);
    float clampedVolume() const;

    VoiceId main_ = kNoVoice;
    std::shared_ptr<AudioClip> mainClip_;
    bool paused_ = false;
    std::vector<std::pair<VoiceId, float>> oneShots_; // voice and its volume scale
    bool registered_ = false;
};

} // namespace engine
