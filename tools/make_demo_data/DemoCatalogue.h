#pragma once
// What the demo-data generator makes: every binary file of the demo game (textures, the legible
// font, gscene files with their meshes and tracks, WAV tones, the engine's effect files). The
// hand-written documents and scenes of demo/ are copied beside them. Each section is a table;
// an issue that needs a file the demo lacks adds a line here.

#include <string>

#include "cDemoTree.h"

// The legible font's resource name and scale (each letter dot is scale x scale pixels).
inline constexpr const char* kDemoFont = "demo_font";
inline constexpr int kDemoFontScale = 2;

// The picture minigame's places: ring k (1 to 3) has this many places ("dummy_k_n"), evenly
// round the ring's radius from angle 0, counter-clockwise.
inline constexpr int kPictureRings = 3;
inline constexpr int kPicturePlacesPerRing = 4;
inline constexpr float kPictureRingRadius[kPictureRings] = {80.0f, 160.0f, 240.0f};

// Adds every generated file; effectsFolder holds the engine's effect files by name.
void AddDemoCatalogue(cDemoTree& tree, const std::string& effectsFolder);
