/*
 * Runs three scale steps as one chain on its own object, then deactivates the object through a ref
 * that may have gone empty by then.
 */
#include "game/escape/eye_opener.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shell/tween_chain.h"

namespace crater {

void eyeOpener::onFirstFrame() {
    auto self = object().ref();
    chainScales(world(), {{self, 2.5f, 2.0f}, {self, 1.0f, 2.0f}, {self, 15.0f, 6.0f}}, engine::kDefaultEase,
                true, [self] {
                    if (auto* o = self.get()) o->setActive(false);
                });
}

} // namespace crater
