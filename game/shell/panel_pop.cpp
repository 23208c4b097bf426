/*
 * Both pops tween the scale of the panel's first child but switch the active flag of the panel
 * itself: before the tween on the way in, after it on the way out.
 */
#include "game/shell/panel_pop.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace crater {

namespace {

void tweenBox(engine::Object& box, const PanelPop& pop, std::function<void()> done) {
    engine::tweensOf(box.world())
        .scale(box, pop.to, pop.duration)
        .ease(pop.ease)
        .unscaled(pop.unscaled)
        .onComplete(std::move(done));
}

} // namespace

engine::Object* panelBox(engine::Object& panel) {
    return panel.childCount() > 0 ? panel.child(0) : nullptr;
}

void popIn(engine::Object& panel, std::function<void()> done, const PanelPop& pop) {
    panel.setActive(true);
    engine::Object* box = panelBox(panel);
    if (!box) return;
    tweenBox(*box, pop, [done = std::move(done)] {
        if (done) done();
    });
}

void popOut(engine::Object& panel, std::function<void()> done, const PanelPop& pop) {
    engine::Object* box = panelBox(panel);
    if (!box) return;
    // The panel may be gone when the tween ends, so it is held by reference and looked up again.
    // It is deactivated before `done` runs, so a `done` that activates it again has the last word.
    tweenBox(*box, pop, [panel = panel.ref(), done = std::move(done)] {
        if (engine::Object* p = panel.get()) p->setActive(false);
        if (done) done();
    });
}

} // namespace crater
