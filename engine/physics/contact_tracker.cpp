#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace engine {

std::uint64_t ContactTracker::keyOf(BodyId a, BodyId b) {
    const BodyId lo = std::min(a, b);
    const BodyId hi = std::max(a, b);
    return (std::uint64_t{lo} << 32) | hi;
}

void ContactTracker::touch(BodyId a, BodyId b, bool trigger, const ContactPoint* points, int count) {
    Pair& pair = next_.emplace_back();
    pair.key = keyOf(a, b);
    pair.trigger = trigger;
    if (trigger) return;
    const float flip = a < b ? 1.0f : -1.0f;
    pair.points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pair.points.push_back({points[i].point, points[i].normal * flip});
}

void ContactTracker::endStep() {
    std::stable_sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Several manifolds of one pair merge into one entry.
    std::vector<Pair> merged;
    merged.reserve(next_.size());
    for (Pair& p : next_) {
        if (!merged.empty() && merged.back().key == p.key) {
            auto& dst = merged.back().points;
            dst.insert(dst.end(), p.points.begin(), p.points.end());
            continue;
        }
        merged.push_back(std::move(p));
    }
    next_.clear();
    auto old = current_.begin();
    for (const Pair& p : merged) {
        for (; old != current_.end() && old->key < p.key; ++old)
            emit(ContactPhase::Exit, *old);
        const bool known = old != current_.end() && old->key == p.key;
        emit(known ? ContactPhase::Stay : ContactPhase::Enter, p);
        if (known) ++old;
    }
    for (; old != current_.end(); ++old)
        emit(ContactPhase::Exit, *old);
    current_ = std::move(merged);
}

void ContactTracker::forget(BodyId id) {
    auto gone = [id](const Pair& p) { return (p.key >> 32) == id || (p.key & 0xffffffffu) == id; };
    for (const Pair& p : current_)
        if (gone(p)) emit(ContactPhase::Exit, p);
    std::erase_if(current_, gone);
}

std::vector<ContactEvent> ContactTracker::take() {
    return std::exchange(events_, {});
}

void ContactTracker::emit(ContactPhase phase, const Pair& pair) {
    const auto lo = static_cast<BodyId>(pair.key >> 32);
    const auto hi = static_cast<BodyId>(pair.key & 0xffffffffu);
    ContactEvent a{phase, pair.trigger, lo, hi, {}};
    if (phase != ContactPhase::Exit) a.points = pair.points;
    ContactEvent b{phase, pair.trigger, hi, lo, a.points};
    for (ContactPoint& cp : b.points)
        cp.normal = -cp.normal;
    events_.push_back(std::move(a));
    events_.push_back(std::move(b));
}

} // namespace engine
