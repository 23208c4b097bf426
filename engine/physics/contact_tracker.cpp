/*
 * Turns touching pairs into phase events by comparing two key-sorted lists, the last step's and
 * this step's. touch() collects manifolds in next_, and endStep() sorts them, walks both lists
 * together through emit() and then swaps them. emit() writes two mirrored events per pair into
 * queued_, which take() exchanges with taken_. Vectors are cleared or swapped rather than
 * released, so their room carries over from step to step.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kKeptPairs = 64;
constexpr std::size_t kKeptPoints = 4 * kKeptPairs;
constexpr std::size_t kPointsPerEvent = 4; // a manifold's most

BodyId lowOf(std::uint64_t key) {
    return static_cast<BodyId>(key >> 32);
}
BodyId highOf(std::uint64_t key) {
    return static_cast<BodyId>(key & 0xffffffffu);
}

} // namespace

std::uint64_t ContactTracker::keyOf(BodyId a, BodyId b) {
    const BodyId lo = std::min(a, b);
    const BodyId hi = std::max(a, b);
    // Both argument orders give the same key: bodies 7 and 3 yield 3 in the high half and 7 in the
    // low half.
    return (std::uint64_t{lo} << 32) | hi;
}

ContactTracker::ContactTracker() {
    for (Step* step : {&current_, &next_}) {
        step->pairs.reserve(kKeptPairs);
        step->points.reserve(kKeptPoints);
    }
    for (Events* events : {&queued_, &taken_})
        reserveEvents(*events, kKeptPairs);
}

void ContactTracker::reserveEvents(Events& events, std::size_t count) {
    const std::size_t had = events.items.size();
    if (had >= count) return;
    events.items.resize(std::max(count, 2 * had));
    for (std::size_t i = had; i < events.items.size(); ++i)
        events.items[i].points.reserve(kPointsPerEvent);
}

void ContactTracker::touch(BodyId a, BodyId b, bool trigger, const ContactPoint* points, int count) {
    Pair pair;
    pair.key = keyOf(a, b);
    pair.trigger = trigger;
    pair.first = static_cast<std::uint32_t>(next_.points.size());
    if (!trigger) {
        // Points are stored as seen from the smaller id, so when a is the larger one its normals
        // are reversed.
        const float flip = a < b ? 1.0f : -1.0f;
        for (int i = 0; i < count; ++i)
            next_.points.push_back({points[i].point, points[i].normal * flip});
        pair.count = static_cast<std::uint32_t>(count);
    }
    next_.pairs.push_back(pair);
}

void ContactTracker::endStep() {
    std::sort(next_.pairs.begin(), next_.pairs.end(), [](const Pair& x, const Pair& y) {
        // Equal keys fall back on first, so the manifolds of one pair stay in the order they were
        // added.
        return x.key < y.key || (x.key == y.key && x.first < y.first);
    });
    const auto& now = next_.pairs;
    const auto& before = current_.pairs;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now.size() || j < before.size()) {
        // An old key smaller than the new one cannot appear later in the sorted new list, so that
        // pair has ended.
        if (i == now.size() || (j < before.size() && before[j].key < now[i].key)) {
            j = emit(ContactPhase::Exit, current_, j);
            continue;
        }
        const bool known = j < before.size() && before[j].key == now[i].key;
        i = emit(known ? ContactPhase::Stay : ContactPhase::Enter, next_, i);
        // Steps over all old manifolds of the pair just emitted; a leftover one would look like an
        // ended pair and raise a false Exit.
        while (known && j < before.size() && before[j].key == now[i - 1].key)
            ++j;
    }
    std::swap(current_, next_);
    next_.clear();
}

void ContactTracker::forget(BodyId id) {
    auto gone = [id](const Pair& p) { return lowOf(p.key) == id || highOf(p.key) == id; };
    for (std::size_t i = 0; i < current_.pairs.size();)
        i = gone(current_.pairs[i]) ? emit(ContactPhase::Exit, current_, i) : i + 1;
    // Erasing keeps the remaining order, which the merge in endStep() relies on.
    std::erase_if(current_.pairs, gone);
}

std::span<ContactEvent> ContactTracker::take() {
    std::swap(taken_, queued_);
    queued_.count = 0;
    return std::span<ContactEvent>(taken_.items.data(), taken_.count);
}

std::size_t ContactTracker::emit(ContactPhase phase, const Step& step, std::size_t i) {
    std::vector<ContactEvent>& items = queued_.items;
    // Room for both events comes first, because growing the list later would leave the references
    // a and b dangling.
    reserveEvents(queued_, queued_.count + 2);
    const Pair& head = step.pairs[i];
    ContactEvent& a = items[queued_.count++];
    ContactEvent& b = items[queued_.count++];
    a.phase = b.phase = phase;
    a.trigger = b.trigger = head.trigger;
    a.self = b.other = lowOf(head.key);
    a.other = b.self = highOf(head.key);
    a.points.clear();
    std::size_t end = i;
    for (; end < step.pairs.size() && step.pairs[end].key == head.key; ++end) {
        if (phase == ContactPhase::Exit) continue;
        const auto first = step.points.begin() + step.pairs[end].first;
        a.points.insert(a.points.end(), first, first + step.pairs[end].count);
    }
    b.points.assign(a.points.begin(), a.points.end());
    for (ContactPoint& cp : b.points)
        cp.normal = -cp.normal;
    return end;
}

} // namespace engine
