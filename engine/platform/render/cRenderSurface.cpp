#include "platform/render/cRenderSurface.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/cGlStateCache.h"
#include "platform/render/cTexture.h"

cRenderSurface::~cRenderSurface() { DeleteGlObject(eGlObject::Framebuffer, mFramebuffer); }

uint32_t cRenderSurface::BindFramebuffer(cGlStateCache& gl, uint32_t depthRenderbuffer, uint32_t depthGeneration) {
  if (mTexture == nullptr) return 0;
  if (mFramebuffer == 0) {
    glGenFramebuffers(1, &mFramebuffer);
    gl.BindFramebuffer(mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture->GlTexture(), 0);
  }
  gl.BindFramebuffer(mFramebuffer);
  if (mDepthGeneration != depthGeneration) {
    mDepthGeneration = depthGeneration;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
  }
  return mFramebuffer;
}
