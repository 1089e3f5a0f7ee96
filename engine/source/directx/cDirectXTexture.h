#pragma once
// The engine's one texture object: a single-level device texture with the size of the image it
// holds. So far it is made empty or as a render target of a given size (the render-target stack
// and other screen-size targets); render targets are device objects re-created after a reset.

#include <cstdint>
#include <memory>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "source/directx/cDeviceObject.h"

class cTexture;

// Texture format codes 1 to 11 and the device formats they stand for; 0 is no known format.
D3DFORMAT D3DFormatFromTextureFormat(int32_t code);
int32_t TextureFormatFromD3D(D3DFORMAT format);

class cDirectXTexture : public cDeviceObject {
 public:
  static constexpr D3DPOOL kNoPool = D3DPOOL_FORCE_DWORD;

  // Empty: no device texture.
  cDirectXTexture() = default;
  // A texture of the size, or an empty one (with a log line) when the device refuses it. Render
  // targets enter the device-object list.
  cDirectXTexture(int32_t width, int32_t height, int32_t formatCode, D3DPOOL pool, bool renderTarget);
  ~cDirectXTexture() override;

  // A render target of the size of render target 0, in A8R8G8B8.
  static std::unique_ptr<cDirectXTexture> CreateBackBufferSizeTexture();

  // Level 0 becomes render target 0.
  void SetAsRenderTarget();
  void Fill(D3DCOLOR colour);

  void OnLostDevice() override;
  void OnResetDevice() override;

  const std::shared_ptr<cTexture>& GetTexture() const { return mTexture; }
  const D3DSURFACE_DESC& GetLevelDesc() const { return mLevelDesc; }
  const RECT& GetImageRect() const { return mImageRect; }
  int32_t GetFormatCode() const { return mFormatCode; }
  const D3DXMATRIX& GetTextureMatrix() const { return mTextureMatrix; }

 private:
  void MakeEmpty();

  std::shared_ptr<cTexture> mTexture;
  D3DSURFACE_DESC mLevelDesc;
  bool mHasAlpha = false;
  RECT mImageRect;
  int32_t mFormatCode = 0;
  bool mOnDeviceList = false;
  D3DXMATRIX mTextureMatrix;
  D3DPOOL mPool = kNoPool;
};

// Stages 1 to 7 that hold a texture bound since the flags were cleared are switched off and
// emptied; stage 0 and unbound stages are left alone.
void UnbindTextureStage(uint32_t stage);
