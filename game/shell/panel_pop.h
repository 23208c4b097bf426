#pragma once

#include "engine/core/object.h"
#include "engine/tween/easing.h"

#include <functional>

namespace crater {

// How a panel's visible box moves: the scale it goes to, over how long, with which easing, and
// whether it ignores the time scale.
struct PanelPop {
    float to = 1.0f;
    float duration = 0.25f;
    engine::Ease ease = engine::Ease::OutBounce;
    bool unscaled = false;
};

// The common pop-in and pop-out; each panel that differs gives its own.
inline constexpr PanelPop kPopIn{1.0f, 0.25f, engine::Ease::OutBounce, false};
inline constexpr PanelPop kPopOut{0.0f, 0.25f, engine::Ease::InBounce, false};

// A panel's visible box: its first child; null when it has none.
engine::Object* panelBox(engine::Object& panel);

// Activates the panel, then tweens its box's uniform scale as `pop` says; `done` runs when the
// tween ends. A panel without a box is only activated.
void popIn(engine::Object& panel, std::function<void()> done = {}, const PanelPop& pop = kPopIn);

// Tweens the box's uniform scale as `pop` says, then deactivates the panel and runs `done`. A panel
// without a box is left as it is.
void popOut(engine::Object& panel, std::function<void()> done = {}, const PanelPop& pop = kPopOut);

} // namespace crater
