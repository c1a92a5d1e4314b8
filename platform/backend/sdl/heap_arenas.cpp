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

}  // namespace engine::sdl
