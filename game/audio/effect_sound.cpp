/*
 * Sends its clip to the sound service on activation, then vibrates if asked; a missing service or
 * game manager is skipped quietly.
 */
#include "game/audio/effect_sound.h"

#include "engine/device/device.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"

namespace crater {

void EffectSound::onActivate() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
    if (!vibrate) return;
    if (GameManager* manager = GameManager::Instance.get(); manager && manager->Vibration)
        engine::Device::vibrate();
}

} // namespace crater
