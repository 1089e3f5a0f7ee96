#pragma once
// A one-level texture in a nominal Direct3D format. Ordinary textures keep a CPU copy in that
// format, which LockRect hands out and which is converted and uploaded on first use after a
// change; render-target textures live on the GPU only and are drawn into through their surface.
// Textures are made by cRenderDevice::CreateTexture on any thread; GL work happens on the GL thread.
// A loader thread may lock and fill a texture the GL thread draws: the upload takes the texture's
// lock and skips a locked copy, so a draw shows the old picture or the new one, never a mix.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/GlResources.h"
#include "platform/render/TextureFormats.h"
#include "platform/render/cRenderSurface.h"

class cTexture : public std::enable_shared_from_this<cTexture> {
 public:
  // D3D_OK and a texture, or an error code and null: zero or too large sizes, a format without a
  // layout, a render target outside the default pool or in a compressed format.
  static HRESULT Create(uint32_t width, uint32_t height, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                        uint32_t maxSize, std::shared_ptr<cTexture>& texture);

  cTexture(const D3DSURFACE_DESC& desc, const cTextureLayout& layout);
  ~cTexture();
  cTexture(const cTexture&) = delete;
  cTexture& operator=(const cTexture&) = delete;

  const D3DSURFACE_DESC& GetLevelDesc() const { return mDesc; }
  bool IsRenderTarget() const { return (mDesc.Usage & D3DUSAGE_RENDERTARGET) != 0; }

  // Locks level 0, whole or a rectangle (block-aligned for DXT). Fails with null bits for other
  // levels, render targets, a rectangle outside the level or a texture already locked.
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
  HRESULT UnlockRect(uint32_t level);

  // Level 0 as a surface; it keeps the texture alive.
  std::shared_ptr<cRenderSurface> GetSurfaceLevel(uint32_t level);

  // The GL texture, created and brought up to date with the CPU copy. GL thread only. Creating or
  // uploading binds it to the active unit, which is announced to the state cache. A texture that
  // outlived the device it was drawn with is made again from its copy in the current context.
  uint32_t GlTexture();

 private:
  void UploadUnlocked();
  void Upload();

  D3DSURFACE_DESC mDesc;
  cTextureLayout mLayout;
  std::vector<uint8_t> mBytes;
  // Guards mLocked and the upload's read of mBytes; the bytes are written only while locked.
  std::mutex mLock;
  bool mLocked = false;
  // Set by an unlock after the bytes are written (release), read before the upload (acquire).
  std::atomic<bool> mChanged{true};
  cGlName mGlTexture;
  cRenderSurface mSurface;
};
