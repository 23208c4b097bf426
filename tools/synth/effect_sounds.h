#pragma once

#include "tools/synth/signal.h"

namespace synth {

Signal jumpScare();
Signal grab();
Signal door();
Signal lockedLock();
Signal playerDead();
Signal powerButton();
Signal siren();           // two rises and falls, 2 s
Signal rocketLaunch();    // whoosh with a rumble
Signal blast();           // explosion
Signal laserHum();        // 1 s, loops without a seam
Signal planetDestroyer(); // long, layered explosion
Signal bombThrow();
Signal hit();
Signal footstep(); // one step on a hard floor, short

} // namespace synth
