#pragma once

#include <cstdlib>

namespace engine {

// The game's random numbers: one generator, the C library's lrand48, seeded
// with srand48 (so a seeded run is reproducible draw for draw).
inline long rand() { return lrand48(); }
inline void srand(long seed) { srand48(seed); }

}  // namespace engine
