#pragma once

namespace engine {

// Caps the heap at two arenas; call it first thing, before any thread starts. glibc gives
// each thread that finds the arenas busy one of its own, up to eight per core, and the
// freed pages of each stay resident: the renderer's and the mixer's threads held a few
// megabytes that way, for no speed the frame time shows.
void limit_heap_arenas();

} // namespace engine
