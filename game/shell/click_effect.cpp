/*
 * Plays clips of the shared catalogue by field: the caller's pointer to member is applied to
 * whichever catalogue instance exists at that moment, so no clip is held between calls.
 */
#include "game/shell/click_effect.h"

#include "game/audio/sound_manager.h"

namespace crater {

AudioClipsSource::Clip catalogueClip(ClipOfCatalogue clip) {
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    return clips ? clips->*clip : nullptr;
}

void playCatalogueEffect(ClipOfCatalogue clip) {
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (!clips) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clips->*clip);
}

void playClickEffect() {
    playCatalogueEffect(&AudioClipsSource::GenericButtonClip);
}

} // namespace crater
