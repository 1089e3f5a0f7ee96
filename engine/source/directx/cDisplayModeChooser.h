#pragma once
// Picks a full-screen size from the modes the adapter lists; the graphics device is its own
// chooser.

#include <vector>

#include "platform/render/DisplayAdapter.h"
#include "source/directx/cVideoMode.h"

class cDisplayModeChooser {
 public:
  virtual ~cDisplayModeChooser() = default;
  // Overwrites the mode's width and height with one of the listed modes.
  virtual void ChooseMode(const std::vector<D3DDISPLAYMODE>& modes, cVideoMode& mode) = 0;
};
