/*
 * Claims the static Instance for a catalogue created while none is set; a later one leaves it
 * unchanged.
 */
#include "game/audio/audio_clips_source.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace crater {

void AudioClipsSource::onCreate() {
    if (!Instance) {
        Instance =
            engine::Ref<AudioClipsSource>(std::static_pointer_cast<AudioClipsSource>(shared_from_this()));
        return;
    }
    world().keepAcrossScenes(object());
}

} // namespace crater
