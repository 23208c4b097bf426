/*
 * Plays clips on SDL_mixer channels. play converts a clip to the device format, caches the result,
 * starts it on a free channel and records a voice whose timeline tracks position and end. update
 * advances those timelines, removes finished voices and moves looping ones from a partial chunk to
 * the whole clip. SDL_mixer reads the converted bytes in place, so channels, chunks, byte buffers
 * and the device must be released in that order.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_timeline.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixChannels = 32;

// SDL_mixer keeps one global device; a second backend would fight the first over its channels.
std::atomic<bool> gDeviceInUse{false};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct DeviceSpec {
    int rate = kRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes.
    int frameBytes() const { return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8; }
};

// Owns the opened device; closes it after every chunk that plays on it is gone.
class Device {
  public:
    // The three flags record how far opening got, so after a failure the destructor undoes just
    // the steps that succeeded. A refused second device never sets claimed_ and so leaves the
    // first one's claim in place.
    bool open(std::string& error) {
        if (gDeviceInUse.exchange(true)) {
            error = "audio device already in use";
            return false;
        }
        claimed_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        sdlInit_ = true;
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
            error = std::string("Mix_OpenAudio: ") + Mix_GetError();
            return false;
        }
        mixerOpen_ = true;
        // The device may run with other values than those requested, so they are read back, and
        // clips are converted to these.
        Mix_QuerySpec(&spec_.rate, &spec_.format, &spec_.channels);
        Mix_AllocateChannels(kMixChannels);
        return true;
    }

    ~Device() {
        if (mixerOpen_) Mix_CloseAudio();
        if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (claimed_) gDeviceInUse = false;
    }

    const DeviceSpec& spec() const { return spec_; }

  private:
    DeviceSpec spec_;
    bool claimed_ = false;
    bool sdlInit_ = false;
    bool mixerOpen_ = false;
};

// A clip converted to the device format, shared by every voice that plays it.
struct ConvertedClip {
    // Weak, so the cache does not keep a clip alive; update removes the entry once the clip is
    // gone.
    std::weak_ptr<AudioClip> clip;
    std::vector<Uint8> pcm;
    ChunkPtr whole;
    int frameBytes = 4;

    std::size_t frames() const { return pcm.size() / static_cast<std::size_t>(frameBytes); }

    // The clip from a frame on, played once (a start offset, or the last turn of a loop being ended).
    ChunkPtr tail(std::size_t frame) {
        // A frame past the end is moved to the last one: with 1000 frames of 4 bytes, frame 1500
        // becomes 999, at byte 3996. The clip must not be empty, or frames() - 1 would wrap;
        // convertedFor rejects that case.
        const std::size_t at = std::min(frame, frames() - 1) * static_cast<std::size_t>(frameBytes);
        // Mix_QuickLoad_RAW does not copy, so pcm must neither be resized nor freed while a chunk
        // points into it.
        return ChunkPtr(Mix_QuickLoad_RAW(pcm.data() + at, static_cast<Uint32>(pcm.size() - at)));
    }
};

std::vector<Uint8> convert(const AudioClip& clip, const DeviceSpec& spec, std::string& error) {
    const auto& samples = clip.samples();
    std::vector<Uint8> pcm(samples.size() * sizeof(std::int16_t));
    std::memcpy(pcm.data(), samples.data(), pcm.size());
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                          spec.format, static_cast<Uint8>(spec.channels), spec.rate);
    if (built < 0) {
        error = SDL_GetError();
        return {};
    }
    // Zero means that the clip already has the device format.
    if (built == 0) return pcm;
    cvt.len = static_cast<int>(pcm.size());
    // SDL converts in place and may need len_mult times the input size on the way; len_cvt then
    // gives the size really used. 1000 mono frames of 16 bits at the device rate go in as 2000
    // bytes and come out as 4000 in stereo.
    pcm.resize(pcm.size() * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = pcm.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return {};
    }
    pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    return pcm;
}

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 becomes 64. The clamp matters because a scaled one-shot
// can ask for more than 1.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudioBackend final : public AudioBackend {
  public:
    bool open(std::string& error) { return device_.open(error); }

    ~MixerAudioBackend() override {
        // After a failed open there are no voices, so the mixer is not called without a device.
        if (!voices_.empty()) Mix_HaltChannel(-1);
    }

    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                 float startSeconds) override {
        if (!clip) {
            Log::warning("Audio: play without a clip");
            return kNoVoice;
        }
        auto converted = convertedFor(clip);
        if (!converted) return kNoVoice;
        Voice voice{clip, converted, nullptr, -1, volume, VoiceTimeline(clip->length(), startSeconds, loop)};
        // The voice joins voices_ only after it has started, so releaseChannel, called inside
        // start, can remove a former owner of the channel without touching this one.
        if (!start(voice, startFrame(*converted, voice.timeline), loop)) {
            Log::warning("Audio: no free channel for " + clip->id());
            return kNoVoice;
        }
        const VoiceId id = nextId_++;
        // Inserting by id keeps the list sorted, as the binary search in locate requires.
        voices_.emplace(std::upper_bound(voices_.begin(), voices_.end(), id,
                                         [](VoiceId v, const auto& entry) { return v < entry.first; }),
                        id, std::move(voice));
        return id;
    }

    void stop(VoiceId id) override {
        auto it = at(id);
        if (it == voices_.end()) return;
        // Halted before the erase, which may free the chunk the channel is reading.
        Mix_HaltChannel(it->second.channel);
        voices_.erase(it);
    }

    void pause(VoiceId id) override {
        Voice* v = find(id);
        if (!v) return;
        v->timeline.setPaused(true);
        Mix_Pause(v->channel);
    }

    void resume(VoiceId id) override {
        Voice* v = find(id);
        if (!v) return;
        v->timeline.setPaused(false);
        // While everything is paused, only the timeline changes; pauseAll(false) later resumes the
        // channel.
        if (!allPaused_) Mix_Resume(v->channel);
    }

    void setVolume(VoiceId id, float volume) override {
        Voice* v = find(id);
        if (!v) return;
        // Kept because start sets the channel volume again from it after a restart.
        v->volume = volume;
        Mix_Volume(v->channel, mixVolume(volume));
    }

    void setLoop(VoiceId id, bool loop) override {
        Voice* v = find(id);
        // AudioSource::sync calls this every frame, so an unchanged flag has to return before
        // anything restarts.
        if (!v || v->timeline.loop() == loop) return;
        v->timeline.setLoop(loop);
        // A one-shot turned into a loop restarts whole in update(); a loop being ended must finish
        // its current turn, and a chunk's loop count cannot change while it plays.
        if (!loop) restartOnce(*v);
    }

    bool isPlaying(VoiceId id) const override {
        // A voice that has run out still counts as playing until update removes it.
        auto it = at(id);
        return it != voices_.end() && !it->second.timeline.paused();
    }

    float position(VoiceId id) const override {
        auto it = at(id);
        return it == voices_.end() ? 0.0f : it->second.timeline.position();
    }

    void update(double realDeltaSeconds) override {
        // Following a voice never adds or drops another one.
        for (std::size_t i = 0; i < voices_.size() && !allPaused_;) {
            if (follow(voices_[i].second, realDeltaSeconds))
                ++i;
            else
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        std::erase_if(converted_, [](const auto& entry) { return entry.second->clip.expired(); });
    }

    void pauseAll(bool paused) override {
        if (allPaused_ == paused) return;
        allPaused_ = paused;
        for (auto& [id, v] : voices_) {
            if (paused)
                Mix_Pause(v.channel);
            else if (!v.timeline.paused())
                Mix_Resume(v.channel);
        }
    }

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<ConvertedClip> converted;
        ChunkPtr tail; // set while a partial chunk plays
        int channel;
        float volume;
        VoiceTimeline timeline;
    };

    // Converts the position to a share of the device-rate frames: 0.5 s into a 2 s clip of 88200
    // frames gives frame 22050.
    static std::size_t startFrame(const ConvertedClip& c, const VoiceTimeline& t) {
        if (t.length() <= 0) return 0;
        return static_cast<std::size_t>(static_cast<double>(t.position()) / t.length() *
                                        static_cast<double>(c.frames()));
    }

    // Starts the voice from a frame: the whole chunk when at the beginning, else a tail played once.
    bool start(Voice& v, std::size_t frame, bool loop) {
        ChunkPtr tail = frame > 0 ? v.converted->tail(frame) : nullptr;
        Mix_Chunk* chunk = tail ? tail.get() : v.converted->whole.get();
        // A channel of -1 asks for any free one, while a restarted voice reuses its own. The loop
        // count -1 repeats forever and 0 plays once.
        const int channel = Mix_PlayChannel(v.channel, chunk, loop && !tail ? -1 : 0);
        if (channel < 0) return false;
        // Only for a voice that is new to its channel. A restarted voice is already listed under
        // it and would erase itself here.
        if (v.channel < 0) releaseChannel(channel);
        v.channel = channel;
        v.tail = std::move(tail);
        Mix_Volume(channel, mixVolume(v.volume));
        if (allPaused_ || v.timeline.paused()) Mix_Pause(channel);
        return true;
    }

    void restartOnce(Voice& v) {
        const std::size_t frame = startFrame(*v.converted, v.timeline);
        // Holds the old tail until start has put another chunk on the channel, because
        // Mix_FreeChunk stops a channel that still plays the chunk being freed.
        ChunkPtr old = std::move(v.tail);
        Mix_HaltChannel(v.channel);
        start(v, frame, false);
    }

    // A channel that finished on its own may already have been given to a new voice.
    void releaseChannel(int channel) {
        std::erase_if(voices_, [&](const auto& entry) { return entry.second.channel == channel; });
    }

    // Advances one voice; false once it is over.
    bool follow(Voice& v, double dt) {
        v.timeline.advance(dt);
        if (v.timeline.ended()) {
            Mix_HaltChannel(v.channel);
            return false;
        }
        // Mix_Playing also counts paused channels, so a paused voice is kept.
        if (Mix_Playing(v.channel)) return true;
        if (!v.timeline.loop()) return false;
        // A tail or a one-shot turned loop has run out: carry on with the whole clip, looping.
        ChunkPtr old = std::move(v.tail);
        return start(v, 0, true);
    }

    std::shared_ptr<ConvertedClip> convertedFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = converted_.find(clip.get());
        // The key is only an address, which a new clip may reuse after an old one is freed;
        // comparing the locked pointer keeps it from getting the old clip's sound.
        if (it != converted_.end() && it->second->clip.lock() == clip) return it->second;
        std::string error;
        auto c = std::make_shared<ConvertedClip>();
        c->clip = clip;
        c->frameBytes = device_.spec().frameBytes();
        c->pcm = convert(*clip, device_.spec(), error);
        if (!error.empty() || c->frames() == 0) {
            Log::warning("Audio: cannot prepare " + clip->id() +
                         (error.empty() ? ": empty clip" : ": " + error));
            return nullptr;
        }
        c->whole = c->tail(0);
        converted_[clip.get()] = c;
        return c;
    }

    using Voices = std::vector<std::pair<VoiceId, Voice>>;

    // A template so that the const and non-const at share one binary search; an unknown id gives
    // end().
    template <class Self> static auto locate(Self& self, VoiceId id) {
        auto it = std::lower_bound(self.voices_.begin(), self.voices_.end(), id,
                                   [](const auto& entry, VoiceId v) { return entry.first < v; });
        return it != self.voices_.end() && it->first == id ? it : self.voices_.end();
    }
    Voices::iterator at(VoiceId id) { return locate(*this, id); }
    Voices::const_iterator at(VoiceId id) const { return locate(*this, id); }

    // The pointer is valid only until voices_ next gains or loses an entry.
    Voice* find(VoiceId id) {
        auto it = at(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    Device device_; // first member: closed after every chunk below is freed
    std::map<const AudioClip*, std::shared_ptr<ConvertedClip>> converted_;
    // By id, oldest first: a list keeps its room from voice to voice, where a map takes memory for each.
    Voices voices_;
    VoiceId nextId_ = 1;
    bool allPaused_ = false;
};

} // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend(std::string& error) {
    auto backend = std::make_unique<MixerAudioBackend>();
    // On failure the backend is destroyed here, and its Device undoes whatever had been opened.
    if (!backend->open(error)) return nullptr;
    return backend;
}

} // namespace engine
