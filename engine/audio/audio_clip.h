#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved signed 16-bit PCM, kept in memory so any backend can mix it.
class AudioClip {
  public:
    AudioClip(std::string id, std::vector<std::int16_t> samples, int sampleRate, int channels);

    const std::string& id() const { return id_; }
    float length() const; // seconds
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // RIFF/WAVE with 8- or 16-bit integer PCM, mono or stereo. nullptr and a reason in error otherwise.
    static std::shared_ptr<AudioClip> loadWav(const std::string& id, const std::string& path,
                                              std::string& error);
    static std::shared_ptr<AudioClip> parseWav(const std::string& id, std::span<const std::uint8_t> bytes,
                                               std::string& error);

  private:
    std::string id_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
    int channels_;
};

} // namespace engine
