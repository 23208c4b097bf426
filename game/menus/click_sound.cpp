/*
 * Fetches the clip catalogue and the sound service anew on each call, so no reference is kept
 * between clicks.
 */
#include "game/menus/click_sound.h"

#include "game/audio/audio_clips_source.h"
#include "game/audio/sound_manager.h"

namespace crater {

void playClickEffect() {
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (!clips) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clips->GenericButtonClip);
}

} // namespace crater
