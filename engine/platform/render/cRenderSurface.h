#pragma once
// A surface the device draws into or describes: level 0 of a texture (a render target or the
// back buffer), or the depth-stencil buffer, which has no texture and is shared by every target.

#include <cstdint>

#include "platform/render/D3dTypes.h"
#include "platform/render/GlResources.h"

class cGlStateCache;
class cTexture;

class cRenderSurface {
 public:
  cRenderSurface(cTexture* texture, const D3DSURFACE_DESC& desc) : mTexture(texture), mDesc(desc) {}
  ~cRenderSurface();
  cRenderSurface(const cRenderSurface&) = delete;
  cRenderSurface& operator=(const cRenderSurface&) = delete;

  const D3DSURFACE_DESC& GetDesc() const { return mDesc; }
  cTexture* Texture() const { return mTexture; }

  // Binds the framebuffer that draws into this surface with the given depth-stencil renderbuffer,
  // whose generation tells when a new one replaced it. GL thread only; 0 for the depth surface.
  uint32_t BindFramebuffer(cGlStateCache& gl, uint32_t depthRenderbuffer, uint32_t depthGeneration);

 private:
  cTexture* mTexture;
  D3DSURFACE_DESC mDesc;
  cGlName mFramebuffer;
  uint32_t mDepthGeneration = 0;
};
