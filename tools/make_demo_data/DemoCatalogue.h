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

// Adds every generated file; effectsFolder holds the engine's effect files by name.
void AddDemoCatalogue(cDemoTree& tree, const std::string& effectsFolder);
