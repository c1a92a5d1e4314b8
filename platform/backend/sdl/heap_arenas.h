#pragma once

namespace engine::sdl {

// glibc gives every thread that allocates a heap of its own, up to eight a core. The raster
// workers' pictures, freed in one thread's heap and never handed back, then kept the process
// about 10 MiB larger from its first frame on. The workers make few, large allocations: two
// heaps are enough for them. Before the workers start; nothing elsewhere.
void ShareHeaps();
// Hands the heaps' free memory back to the system, as after a window was made large and small
// again: the pictures drawn for the large one leave their room free, not returned.
void GiveBackHeaps();

}  // namespace engine::sdl
