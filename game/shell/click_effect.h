#pragma once

#include "game/audio/audio_clips_source.h"

namespace crater {

// A clip of the catalogue, named by its field.
using ClipOfCatalogue = AudioClipsSource::Clip AudioClipsSource::*;

// The catalogue's clip; empty when the catalogue is not in the run.
AudioClipsSource::Clip catalogueClip(ClipOfCatalogue clip);

// Plays a catalogue clip once through the sound service; nothing when either is missing.
void playCatalogueEffect(ClipOfCatalogue clip);

// The click effect of every button of the shell: the generic button clip, once.
void playClickEffect();

} // namespace crater
