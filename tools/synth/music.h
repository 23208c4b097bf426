#pragma once

#include "tools/synth/signal.h"

namespace synth {

// Music loops: whole bars at a fixed tempo, so each file loops without a seam.
Signal mainMenuMusic();       // 10 s, calm pads and arpeggio
Signal levelSelectionMusic(); // 8 s, light plucks and bells
Signal gamePlayMusic();       // 8 s, driving bass and drums

} // namespace synth
