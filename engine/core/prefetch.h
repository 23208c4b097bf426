#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Objects and components lie wherever they were allocated. Asking for the ones a few steps ahead
// while the current one is handled hides most of the wait for memory when many are handled at once.
inline constexpr std::size_t kPrefetchAhead = 8;

// The compiler takes a function made only of prefetches for one without effects and may drop a call
// to it that it has not inlined: these are always inlined.
#define CRATER_PREFETCH_INLINE [[gnu::always_inline]] inline

template <class List> CRATER_PREFETCH_INLINE void prefetchAhead(const List& list, std::size_t i) {
    if (i + kPrefetchAhead < list.size()) __builtin_prefetch(&*list[i + kPrefetchAhead]);
}

// Every cache line of [p, p + size).
CRATER_PREFETCH_INLINE void prefetchRange(const void* p, std::size_t size) {
    constexpr std::uintptr_t kLine = 64;
    auto at = reinterpret_cast<std::uintptr_t>(p) & ~(kLine - 1);
    for (auto end = reinterpret_cast<std::uintptr_t>(p) + size; at < end; at += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// For a list of owned objects (or anything with components()): an object's fields, then its list of
// components, then its first component, a step later each.
template <class List> CRATER_PREFETCH_INLINE void prefetchTreesAhead(const List& objects, std::size_t i) {
    constexpr std::size_t k = kPrefetchAhead;
    if (i + 3 * k < objects.size()) prefetchRange(objects[i + 3 * k].get(), sizeof(*objects[i]));
    if (i + 2 * k < objects.size()) {
        const auto& components = objects[i + 2 * k]->components();
        if (!components.empty()) __builtin_prefetch(components.data());
    }
    if (i + k < objects.size()) {
        const auto& components = objects[i + k]->components();
        if (!components.empty()) prefetchRange(components.front().get(), sizeof(*components.front()));
    }
}

} // namespace engine
