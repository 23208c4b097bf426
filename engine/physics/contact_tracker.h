#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// Turns the pairs touching after each step into Enter/Stay/Exit events, from both sides.
class ContactTracker {
  public:
    // Takes room for a level's usual contacts up front, so that steps reaching new contacts take none.
    ContactTracker();

    // Call once per step for each touching pair; a pair may be added several times (its points add up).
    // Points are given as seen from a: normals point from b towards a.
    void touch(BodyId a, BodyId b, bool trigger, const ContactPoint* points, int count);
    // Compares this step's pairs with the last step's and queues the events.
    void endStep();
    // Queues Exit for every pair the body was part of and forgets them.
    void forget(BodyId id);
    // The events queued since the last take. They stay valid until the next take, while new ones
    // queue apart from them; the two lists and their points are reused, so steady steps allocate
    // nothing.
    std::span<ContactEvent> take();

  private:
    // One touching manifold; a pair may have several. Points live in a shared buffer, as seen from
    // the smaller id.
    struct Pair {
        std::uint64_t key = 0; // smaller id in the high half
        bool trigger = false;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    struct Step {
        std::vector<Pair> pairs; // sorted by key after endStep
        std::vector<ContactPoint> points;
        void clear() {
            pairs.clear();
            points.clear();
        }
    };
    static std::uint64_t keyOf(BodyId a, BodyId b);
    // Emits the pair whose manifolds start at pairs[i]; returns the index past them.
    std::size_t emit(ContactPhase phase, const Step& step, std::size_t i);

    // A list of events whose first count are in use; the ones past them keep their room.
    struct Events {
        std::vector<ContactEvent> items;
        std::size_t count = 0;
    };

    // Grows a list to hold count events, each new one with room for a manifold's points.
    static void reserveEvents(Events& events, std::size_t count);

    Step current_;
    Step next_;
    Events queued_;
    Events taken_;
};

} // namespace engine
