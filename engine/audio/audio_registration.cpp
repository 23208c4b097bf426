/*
 * Makes the audio types known to the registry: AudioClip as an asset, and AudioSource with five
 * fields and the operations Play and Stop. Pausing and one-shots are not registered here.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/registry.h"

namespace engine {

void registerAudioTypes(Registry& r) {
    r.asset<AudioClip>("sound clip");
    r.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("positionalMix", &AudioSource::positionalMix)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

} // namespace engine
