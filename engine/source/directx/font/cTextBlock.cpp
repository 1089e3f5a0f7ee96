/*
 * Checks that a text vertex is 20 bytes of position and one texture coordinate, and sets that
 * format on each block's buffer.
 */
#include "source/directx/font/cTextBlock.h"

#include "source/directx/font/cTextLayout.h"

static_assert(sizeof(cTextVertex) == 20, "text vertices are the 20-byte XYZ | TEX1 layout");

cTextBlock::cTextBlock() { mVertices.SetFormat(D3DFVF_XYZ | D3DFVF_TEX1); }
