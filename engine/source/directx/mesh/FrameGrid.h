#pragma once
// The flip-book arithmetic of texture-frame meshes: which frame of a grid a point of a motion
// shows, and where that frame's cell lies in the texture. Frames are numbered row by row from
// the top-left cell.

#include <cstdint>

#include "source/directx/GSceneFormat.h"

// The whole part of first + (last − first) × fraction + 0.5, in double precision, kept inside
// the grid's frames (frame 0 for a grid without frames).
int32_t FrameAtFraction(float first, float last, float fraction, uint32_t frameCount);

// The texture offset of a frame's cell. A grid without columns is damaged; it is read as one
// column rather than divided by.
D3DXVECTOR2 FrameCellOffset(const GSceneFrameGrid& grid, int32_t frame);
