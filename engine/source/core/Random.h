#pragma once
// The engine's random numbers: the C runtime's generator, values 0 to 32767.

// Seeds the generator from the current time in seconds; called once at start-up.
void SeedRandom();
int Random();
// Random() / 32767: from 0 to 1, both ends included.
float RandomFloat();
// A value from a to b; a, without drawing a number, when a >= b.
float RandomRange(float a, float b);
