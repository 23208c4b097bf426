/*
 * Pairs each clip id with the function that renders it. The table holds callables, so no sound is
 * made until the synth's main goes through the entries in order, calls each one and names the WAV
 * file after its id.
 */
#include "tools/synth/catalogue.h"

#include "tools/synth/effect_sounds.h"
#include "tools/synth/music.h"
#include "tools/synth/ui_sounds.h"

namespace synth {

const std::vector<ClipRecipe>& catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Changing an id's spelling renames the written file.
    static const std::vector<ClipRecipe> recipes = {
        {"MainMenuClip", mainMenuMusic},
        {"LevelSelectionClip", levelSelectionMusic},
        {"GamePlayClip", gamePlayMusic},
        {"PlayButtonClick", playButtonClick},
        {"CloseButtonClip", closeButtonClick},
        {"GenericButtonClip", genericButtonClick},
        {"LevelFailedClip", levelFailedJingle},
        {"LevelSuccessClip", levelSuccessJingle},
        {"AchievementUnlockedClip", achievementJingle},
        {"JumpScars", jumpScare},
        {"typewritterEfect", typewriterTick},
        {"grab", grab},
        {"Door", door},
        {"LockedLock", lockedLock},
        {"PlayerDead", playerDead},
        {"PowerButton", powerButton},
        {"SirenHead", siren},
        {"RoccketLauncher", rocketLaunch},
        {"Blast", blast},
        {"Lazer", laserHum},
        {"PlanetDestroyer", planetDestroyer},
        {"Shoot", bombThrow},
        {"HIt", hit},
        {"Footsteps", footstep},
    };
    return recipes;
}

} // namespace synth
