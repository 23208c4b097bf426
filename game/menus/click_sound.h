#pragma once

namespace crater {

// Plays the catalogue's generic button clip once through the sound service; nothing when either is
// missing.
void playClickEffect();

} // namespace crater
