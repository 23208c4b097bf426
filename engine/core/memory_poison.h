#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define CRATER_POISONS_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRATER_POISONS_MEMORY 1
#endif
#endif

#if defined(CRATER_POISONS_MEMORY)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

// Memory kept for reuse is off limits under the address sanitizer until it is handed out again, so
// a use of what was given back is still caught. Without the sanitizer these do nothing.
inline void poisonMemory([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#if defined(CRATER_POISONS_MEMORY)
    ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}

inline void unpoisonMemory([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#if defined(CRATER_POISONS_MEMORY)
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

} // namespace engine
