/*
 * Tunes glibc's allocator; with any other C library both functions do nothing.
 */
#include "platform/backend/sdl/heap_arenas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

void ShareHeaps() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 2);
#endif
}

void GiveBackHeaps() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine::sdl
