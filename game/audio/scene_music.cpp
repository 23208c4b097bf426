/*
 * Hands the screen's clip to the sound service, if one exists.
 */
#include "game/audio/scene_music.h"

#include "game/audio/sound_manager.h"

namespace crater {

void SceneMusic::onFirstFrame() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackgroundMusic(clip);
}

} // namespace crater
