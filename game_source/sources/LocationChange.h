#pragma once
// How a location change starts building the next top-level location. The top-level location's
// update calls StartLocationLoader once per change; the starter in force builds the location (the
// game's loader thread) and sets locationLoading until the build is posted. Tests stand in a
// starter of their own. Main thread only.

#include <functional>
#include <string>

using cLocationLoaderStarter = std::function<void(const std::string& name)>;

// Starts building the named top-level location with the starter in force.
void StartLocationLoader(const std::string& name);
// Puts a starter in place; an empty one restores the game's own.
void SetLocationLoaderStarter(cLocationLoaderStarter starter);
