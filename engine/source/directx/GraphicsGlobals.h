#pragma once
// The process-wide values the graphics device owns and the whole renderer reads: the viewport
// frames are drawn into, the shader switch, the texture format setting, the shared transforms
// effects read, and the frame statistics the draw wrappers count.

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"

// The pillarbox rectangle, or the whole back buffer.
extern D3DVIEWPORT9 ScreenViewport;
// False until the device passes the shader check; shader paths fall back to fixed function.
extern bool ShadersAvailable;
// The texture format code a load uses when it asks for none: 2 (A8R8G8B8) or 10 (DXT3).
extern int TextureFormatSetting;

// Row-vector transforms: World × ViewProjection = WorldViewProjection.
extern D3DXMATRIX World;
extern D3DXMATRIX View;
extern D3DXMATRIX Projection;
extern D3DXMATRIX ViewProjection;
extern D3DXMATRIX WorldViewProjection;

// Zeroed by BeginFrame; every counted draw adds its primitives and one call.
extern int FrameTriangleCount;
extern int FrameDrawCallCount;

// One flag per sampler stage: a texture was bound to it since the flags were last cleared, so
// unbinding the stage has something to undo.
extern bool StageBound[kStageCount];
void ClearStageBoundFlags();
