/*
 * Limits glibc's malloc arenas; with other C libraries it does nothing.
 */
#include "engine/runtime/heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void limit_heap_arenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace engine
