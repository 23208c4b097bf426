#pragma once

#include "tools/synth/signal.h"

namespace synth {

Signal playButtonClick();  // bright rising double blip
Signal closeButtonClick(); // falling blip
Signal genericButtonClick();
Signal levelFailedJingle();
Signal levelSuccessJingle();
Signal achievementJingle();
Signal typewriterTick();

} // namespace synth
