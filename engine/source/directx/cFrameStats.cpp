#include "source/directx/cFrameStats.h"

#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"

// The counters are read before the line is printed, and text draws are not counted anyway, so
// the overlay never counts itself.
void cFrameStats::Draw() {
  mCounter.CountFrame();
  GetCurrentCamera()->Apply();
  cDirectXGraphics* graphics = GetGraphics();
  D3DXMATRIX placement;
  const D3DXVECTOR3& position = GetPosition();
  D3DXMatrixTranslation(&placement, position.x, position.y, position.z);
  graphics->SetWorld(placement);
  const bool depth = graphics->GetZState();
  graphics->EnableZBuffer(false);
  cDirectXGraphicsText* text = CreateTextRenderer();
  text->SetFont(mFontId);
  text->Printf(kTextFlags, cColor{1, 1, 1, 1}, "FPS=%3.2f, tri: %i, dip: %i", double(mCounter.GetRate()),
               FrameTriangleCount, FrameDrawCallCount);
  graphics->EnableZBuffer(depth);
}
