/*
 * Draws no geometry; drawing it only clears the depth and stencil buffers.
 */
#include "source/impl/cClearZModel.h"

#include "source/directx/cDirectXTexture.h"

void cClearZModel::Draw() { ClearDepthStencil(); }
