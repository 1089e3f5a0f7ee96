#pragma once
// The demo's sound files: a sine tone as a mono 16-bit PCM WAVE file. A stopgap of the generator's
// own until the shared WAVE writers of tools/fixtures take its place.

#include <string>

// A mono 8000 Hz tone of the length and frequency, faded in and out over its first and last
// 64 samples so it starts and ends without a click.
std::string ToneWaveFile(double seconds, double frequency);
