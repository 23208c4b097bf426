#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// Turns the pairs touching after each step into Enter/Stay/Exit events, from both sides.
class ContactTracker {
  public:
    // Call once per step for each touching pair; a pair may be added several times (its points add up).
    // Points are given as seen from a: normals point from b towards a.
    void touch(BodyId a, BodyId b, bool trigger, const ContactPoint* points, int count);
    // Compares this step's pairs with the last step's and queues the events.
    void endStep();
    // Queues Exit for every pair the body was part of and forgets them.
    void forget(BodyId id);
    std::vector<ContactEvent> take();

  private:
    struct Pair {
        std::uint64_t key = 0; // smaller id in the high half
        bool trigger = false;
        std::vector<ContactPoint> points; // as seen from the smaller id
    };
    static std::uint64_t keyOf(BodyId a, BodyId b);
    void emit(ContactPhase phase, const Pair& pair);

    std::vector<Pair> current_; // sorted by key
    std::vector<Pair> next_;
    std::vector<ContactEvent> events_;
};

} // namespace engine
