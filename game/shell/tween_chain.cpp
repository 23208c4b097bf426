/*
 * Plays scale tweens in order by keeping the whole run in one shared record. Each tween's
 * completion callback holds that record and starts the next step, so the chain needs no owner and
 * its caller keeps no handle to it.
 */
#include "game/shell/tween_chain.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

#include <memory>

namespace crater {

namespace {

struct Chain {
    // Not owned: the world must outlive the chain.
    engine::World* world = nullptr;
    std::vector<ScaleStep> steps;
    engine::Ease ease = engine::kDefaultEase;
    bool unscaled = false;
    std::function<void()> done;
    std::function<bool()> carryOn;
    std::size_t next = 0;
};

bool carriesOn(const Chain& chain) {
    return !chain.carryOn || chain.carryOn();
}

void runNext(const std::shared_ptr<Chain>& chain) {
    while (chain->next < chain->steps.size()) {
        if (!carriesOn(*chain)) return;
        // The index moves on before the tween starts, so the completion callback finds the
        // following step. With three steps whose second target is gone, the first completion skips
        // index 1, starts index 2 and leaves `next` at 3.
        const ScaleStep& step = chain->steps[chain->next++];
        engine::Object* target = step.target.get();
        if (!target) continue;
        engine::tweensOf(*chain->world)
            .scale(*target, step.to, step.duration)
            .ease(step.ease.value_or(chain->ease))
            .unscaled(chain->unscaled)
            .onComplete([chain] { runNext(chain); });
        return;
    }
    // An empty list, or one whose targets are all gone, comes straight here, so `done` can run
    // before chainScales returns.
    if (chain->done && carriesOn(*chain)) chain->done();
}

} // namespace

void chainScales(engine::World& world, std::vector<ScaleStep> steps, engine::Ease ease, bool unscaled,
                 std::function<void()> done, std::function<bool()> carryOn) {
    auto chain = std::make_shared<Chain>();
    chain->world = &world;
    chain->steps = std::move(steps);
    chain->ease = ease;
    chain->unscaled = unscaled;
    chain->done = std::move(done);
    chain->carryOn = std::move(carryOn);
    runNext(chain);
}

} // namespace crater
