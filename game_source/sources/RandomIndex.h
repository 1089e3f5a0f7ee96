#pragma once
// A random index below count, from the engine's generator: Random modulo count, 0 for no count.

#include <cstddef>

#include "source/core/Random.h"

inline size_t RandomIndex(size_t count) { return count == 0 ? 0 : static_cast<size_t>(Random()) % count; }
