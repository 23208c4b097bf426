/*
 * Each activation reads the switch afresh and hands the matching sprite to the image; an object
 * without an Image is left alone.
 */
#include "game/audio/switch_face.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"

namespace crater {

void SwitchFace::onActivate() {
    auto* image = object().getComponent<engine::Image>();
    if (!image) return;
    image->setToggledSprite(switchOn() ? onSprite : offSprite);
}

// With no manager or sound service the switch counts as on. Any text in shows but "vibration"
// reads the sound switch.
bool SwitchFace::switchOn() const {
    if (shows == "vibration") {
        GameManager* manager = GameManager::Instance.get();
        return !manager || manager->Vibration;
    }
    SoundManager* sound = SoundManager::Instance();
    return !sound || sound->EnableSounds();
}

} // namespace crater
