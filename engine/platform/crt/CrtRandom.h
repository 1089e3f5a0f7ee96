#pragma once
// The Windows C runtime's random generator: values 0 to 32767, so code that divides by 32767
// gets the range it was written for (glibc's rand() goes up to 2^31 - 1).

#include <cstdint>

void CrtSeedRandom(uint32_t seed);
int CrtRandom();
