/*
 * Provides the one quad that post-effect passes draw, as a singleton service on an exit list. A
 * quad built for a list other than the process's stands in as the instance until it is destroyed.
 * Its vertex buffer is filled on the first Draw.
 */
#include "source/directx/posteffect/cFullScreenQuad.h"

#include "source/directx/cDirectXGraphics.h"

// Corners counter-clockwise from the bottom left; v runs down the image.
const cFullScreenQuad::cVertex cFullScreenQuad::kVertices[kVertexCount] = {
    {-1, -1, 0, 0, 1},
    {-1, 1, 0, 0, 0},
    {1, 1, 0, 1, 0},
    {1, -1, 0, 1, 1},
};

cFullScreenQuad::cFullScreenQuad() : cFullScreenQuad(cSingletonList::Process()) {}

cFullScreenQuad::cFullScreenQuad(cSingletonList& list) : cSingletonService<cFullScreenQuad>(list) {
  if (&list != &cSingletonList::Process()) StandIn(this);
  mVertices.SetFormat(kFormat);
}

cFullScreenQuad::~cFullScreenQuad() { StandDown(this); }

void cFullScreenQuad::Draw() {
  cDirectXGraphics& graphics = *GetGraphics();
  // An empty buffer means this is the first draw, so filling waits until a device is drawing.
  if (mVertices.GetBuffer() == nullptr) {
    mVertices.Reserve(kVertexCount);
    mVertices.SetData(kVertices, kVertexCount);
  }
  mVertices.Bind();
  graphics.GetQuadIndexBuffer().Bind();
  // Saved so that the caller's depth state is restored after the draw.
  const bool zState = graphics.GetZState();
  graphics.EnableZBuffer(false);
  graphics.DrawIndexed(kVertexCount, 2);
  graphics.EnableZBuffer(zState);
}
