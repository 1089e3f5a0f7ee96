#pragma once
// The arithmetic of display modes: clamping a window to the screen with the design proportions,
// choosing a full-screen mode from a list, the back-buffer format of a depth, whether a window
// fits the work area, and the pillarbox viewport. Pure functions, so the rules can be checked
// without a screen.

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/DisplayAdapter.h"
#include "platform/window/WindowMessages.h"
#include "source/directx/cVideoMode.h"

// A window as wide as the screen or wider becomes 0.9 of the screen's width; one as tall as the
// screen or taller 0.9 of its height; the other side follows the design rectangle's proportions,
// measured inclusively (right - left + 1). A screen of unknown size (0) limits nothing.
cVideoMode AdjustWindowedMode(cVideoMode mode, int32_t screenWidth, int32_t screenHeight, const cRect& design);

// Narrows the list by width, then height, then depth (each the wanted value, else the largest
// there is), then refresh rate (0, else the largest), keeping the list order; picks the first
// survivor. False when the list is empty.
bool PickDisplayMode(const std::vector<D3DDISPLAYMODE>& modes, const cVideoMode& wanted, D3DDISPLAYMODE& picked);
// Writes the picked mode's size into the mode; false, with the mode untouched, for an empty list.
bool ChooseDisplayMode(const std::vector<D3DDISPLAYMODE>& modes, cVideoMode& mode);

// 16, 24 or 32 for the formats of those depths, 0 for any other.
int32_t DisplayModeDepth(D3DFORMAT format);
// The full-screen back-buffer format of a depth; UNKNOWN for depths other than 16, 24 and 32.
D3DFORMAT BackBufferFormat(int32_t bitsPerPixel);

// Whether a window of the current mode (shrunk to the screen less 100 pixels, 4:3, when it is
// too large) fits the work area; never on a screen of 800 x 600 or less.
bool WindowFitsWorkArea(const cVideoMode& current, int32_t screenWidth, int32_t screenHeight, const cRect& workArea);

struct cPictureArea {
  D3DVIEWPORT9 viewport;
  bool pillarbox = false;
};

// The whole back buffer, or, without stretching on a buffer of ratio 1.5 or wider, a centred 4:3
// picture of the full height.
cPictureArea ComputePictureArea(uint32_t backBufferWidth, uint32_t backBufferHeight, bool stretch);
