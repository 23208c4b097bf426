#pragma once

#include "game/audio/audio_clips_source.h"

namespace engine {
class Object;
}

namespace crater {

class UIManager;

// The escape components' calls into the shell and the level set-up, in one place; each does nothing
// when its service is not in the run.
void playEscapeClip(AudioClipsSource::Clip AudioClipsSource::*clip);
// The game manager's selected level, counted from 1; 0 without a game manager.
int selectedLevel();
// The root of the in-level HUD that the level set-up shows; null without a set-up.
engine::Object* levelHud();
// The level set-up's objective step.
void addLevelObjective();
UIManager* hudController();

} // namespace crater
