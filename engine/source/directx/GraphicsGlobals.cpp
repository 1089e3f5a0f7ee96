/*
 * Defines the renderer-wide globals with their starting values: shaders off until checked, texture
 * format code 2, and all frame statistics zero.
 */
#include "source/directx/GraphicsGlobals.h"

D3DVIEWPORT9 ScreenViewport;
bool ShadersAvailable = false;
int TextureFormatSetting = 2;

D3DXMATRIX World;
D3DXMATRIX View;
D3DXMATRIX Projection;
D3DXMATRIX ViewProjection;
D3DXMATRIX WorldViewProjection;

int FrameTriangleCount = 0;
int FrameDrawCallCount = 0;

bool StageBound[kStageCount] = {};

void ClearStageBoundFlags() {
  for (bool& bound : StageBound) bound = false;
}
