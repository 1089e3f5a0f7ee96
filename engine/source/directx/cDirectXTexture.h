#pragma once
// The engine's one texture object: a single-level device texture with the size of the image it
// holds and the texture matrix that maps 0..1 onto that image when the texture is larger. Made
// empty, of a given size (render targets among them, which are device objects re-created after a
// reset), or loaded from the bytes of an image file. Beside it: the texture format codes, the
// stage binding helpers, the alpha merge of two images and the depth-stencil clear.

#include <cstdint>
#include <memory>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "source/directx/cDeviceObject.h"

class cMemoryStream;
class cTexture;
struct cPvrImage;

// Texture format codes 1 to 11 and the device formats they stand for; 0 is no known format.
D3DFORMAT D3DFormatFromTextureFormat(int32_t code);
int32_t TextureFormatFromD3D(D3DFORMAT format);
// 24, 32 or 16 for codes 1, 2, 4, 5 and 6; 0 for the others, which the engine gives no bit count.
int32_t TextureFormatBitsPerPixel(int32_t code);

class cDirectXTexture : public cDeviceObject {
 public:
  static constexpr D3DPOOL kNoPool = D3DPOOL_FORCE_DWORD;

  // Level 0 as locked: null bits for an empty texture or a lock that failed.
  struct cLock {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    uint32_t height = 0;
  };

  // Empty: no device texture.
  cDirectXTexture() = default;
  // A texture of the size, or an empty one (with a log line) when the device refuses it. Render
  // targets enter the device-object list.
  cDirectXTexture(int32_t width, int32_t height, int32_t formatCode, D3DPOOL pool, bool renderTarget);
  // Loads the image file that runs from the stream's position to its end, in the format of the
  // code (0: TextureFormatSetting; JPEG and GIM files are always A8R8G8B8, PVR files keep their
  // own format), managed or in system memory. A file that no reader takes leaves the texture
  // empty, with a log line.
  cDirectXTexture(cMemoryStream& stream, int32_t formatCode, bool managed);
  ~cDirectXTexture() override;

  // A render target of the size of render target 0, in A8R8G8B8.
  static std::unique_ptr<cDirectXTexture> CreateBackBufferSizeTexture();

  // Takes the other's device texture (shared) and all its facts; assigning an empty texture
  // empties this one. The device-object list follows: this texture is on it exactly when the
  // other is.
  void Assign(const cDirectXTexture& other);

  // Locks level 0, whole; the caller unlocks.
  cLock Lock();
  void Unlock();

  // Level 0 becomes render target 0.
  void SetAsRenderTarget();
  void Fill(D3DCOLOR colour);
  // The image covers (0, 0, width, height) of the texture from now on; the matrix scales to it.
  void SetImageSize(int32_t width, int32_t height);
  // Moves the texture coordinates by (u, v) image sizes: the matrix's translation becomes the
  // offset times its scale, so the offset stays in units of the image in a larger texture.
  void SetTextureOffset(float u, float v);

  // Binds the texture to a stage 0 to 7 with its address modes and its matrix; stages 1 to 7
  // pass the colour below through and multiply its alpha (masks). Other stages are ignored.
  void BindStage(uint32_t stage, uint32_t addressU, uint32_t addressV) const;

  // Bytes the texture takes: width x height x bytes per pixel (4 where the code has no bit count).
  int32_t MemorySize() const;

  void OnLostDevice() override;
  void OnResetDevice() override;

  const std::shared_ptr<cTexture>& GetTexture() const { return mTexture; }
  const D3DSURFACE_DESC& GetLevelDesc() const { return mLevelDesc; }
  const RECT& GetImageRect() const { return mImageRect; }
  int32_t GetFormatCode() const { return mFormatCode; }
  const D3DXMATRIX& GetTextureMatrix() const { return mTextureMatrix; }
  bool HasAlpha() const { return mHasAlpha; }
  D3DPOOL GetPool() const { return mPool; }
  bool IsOnDeviceList() const { return mOnDeviceList; }

 private:
  enum class eReaderResult { Refused, Loaded, Failed };

  void Load(const uint8_t* bytes, size_t size, int32_t formatCode);
  HRESULT LoadJpeg(const uint8_t* bytes, size_t size);
  HRESULT LoadWithD3dx(const uint8_t* bytes, size_t size, int32_t formatCode);
  eReaderResult LoadWithOwnReaders(const uint8_t* bytes, size_t size);
  eReaderResult LoadPvr(const cPvrImage& image);
  void FailLoad(HRESULT result);
  void ScaleToImage();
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

// Alpha of the colour texture (A8R8G8B8) = the mean of blue, green and red of the alpha texture
// (32 or 24 bits), over the columns both hold and the rows of both images. False, with nothing
// written, for other formats or a texture that cannot be locked.
bool MergeAlphaImage(cTexture& alpha, cTexture& colour, uint32_t colourImageHeight,
                     uint32_t alphaImageHeight);

// Clears depth and stencil (1.0 and 0) over the viewport of the current target.
void ClearDepthStencil();
