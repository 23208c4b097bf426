#pragma once

namespace engine {
class Object;
}

namespace crater {

// What the escape components use of the game manager and the level set-up; each does nothing when
// its service is not in the run.

// The selected level, counted from 1; 0 without a game manager.
int selectedLevel();
// The root of the in-level HUD that the level set-up shows; null without a set-up.
engine::Object* levelHud();
// The level set-up's objective step.
void addLevelObjective();

} // namespace crater
