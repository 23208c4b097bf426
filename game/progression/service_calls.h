#pragma once

#include "game/audio/audio_clips_source.h"

namespace crater {

// The in-level interface's calls into the sound service and the advertising layer, in one place;
// each does nothing when its service is not in the run.
void playCatalogueEffect(AudioClipsSource::Clip AudioClipsSource::*clip);
void showInterstitial();
void showBigBanner();
void hideBigBanner();

} // namespace crater
