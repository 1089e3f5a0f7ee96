/*
 * Lazily makes one framebuffer per colour surface, with the texture's GL texture as colour
 * attachment. It re-attaches the shared depth-stencil renderbuffer whenever the caller's
 * generation differs from the one last attached.
 */
#include "platform/render/cRenderSurface.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/cGlStateCache.h"
#include "platform/render/cTexture.h"

cRenderSurface::~cRenderSurface() { mFramebuffer.Delete(eGlObject::Framebuffer); }

uint32_t cRenderSurface::BindFramebuffer(cGlStateCache& gl, uint32_t depthRenderbuffer, uint32_t depthGeneration) {
  if (mTexture == nullptr) return 0;
  GLuint framebuffer = mFramebuffer.Get();
  bool made = false;
  if (framebuffer == 0) {
    glGenFramebuffers(1, &framebuffer);
    mFramebuffer.Set(framebuffer);
    // Bound here because glFramebufferTexture2D attaches to whichever framebuffer is bound.
    gl.BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture->GlTexture(), 0);
    made = true;
  }
  // Binding on every call makes the returned framebuffer the draw target whether or not it was
  // just made.
  gl.BindFramebuffer(framebuffer);
  // The generations of a later device count from the start again.
  if (made || mDepthGeneration != depthGeneration) {
    mDepthGeneration = depthGeneration;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
  }
  return framebuffer;
}
