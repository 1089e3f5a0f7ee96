/*
 * Keeps a shadow of each GL setting and reaches GL only when a requested value differs from the
 * shadow or the shadow is unknown. cShadow::Set does the compare-and-remember; each setter pairs
 * it with its GL call. Vertex and element buffer bindings live in GL's vertex array, so they are
 * shadowed per array in mArrays, keyed by array name, with mArray pointing at the bound array's
 * entry. Texture, buffer and framebuffer setters call CatchUp first, which compares the
 * GlResources change count of that kind with the one last seen and forgets that kind's shadows
 * when it moved.
 */
#include "platform/render/cGlStateCache.h"

#include "platform/render/GlApi.h"
#include "platform/render/cVertexDeclaration.h"

namespace {

// Blend, and any value the switch does not list, maps to GL_BLEND.
GLenum CapabilityName(cGlStateCache::eCapability capability) {
  switch (capability) {
    case cGlStateCache::eCapability::Scissor:
      return GL_SCISSOR_TEST;
    case cGlStateCache::eCapability::Depth:
      return GL_DEPTH_TEST;
    case cGlStateCache::eCapability::Cull:
      return GL_CULL_FACE;
    default:
      return GL_BLEND;
  }
}

}  // namespace

// The constructor records the current change counts, so a first CatchUp does not forget bindings
// over changes made before the cache existed.
cGlStateCache::cGlStateCache() { Forget(); }

void cGlStateCache::Forget() {
  // A default cShadows knows nothing, so every setter reaches GL once after this.
  mKnown = cShadows();
  mArrays.clear();
  // mArray points into mArrays, so it is cleared with the map.
  mArray = nullptr;
  // Counts are taken now: the shadows are all unknown, so changes made up to here need no later
  // forgetting.
  for (size_t kind = 0; kind < kGlBindingKinds; ++kind)
    mSeenChanges[kind] = GlBindingChanges(eGlBinding(kind));
}

void cGlStateCache::CatchUp(eGlBinding kind) {
  uint32_t changes = GlBindingChanges(kind);
  // Same count as last time: nothing of this kind changed outside the cache.
  if (changes == mSeenChanges[size_t(kind)]) return;
  mSeenChanges[size_t(kind)] = changes;
  switch (kind) {
    case eGlBinding::Texture:
      // All texture units are forgotten, since any unit may have held the changed texture; sampler
      // shadows stay.
      for (auto& texture : mKnown.textures) texture.Forget();
      break;
    case eGlBinding::Buffer:
      // Deleting a buffer unbinds it, and GL may give its name to another.
      mArrays.clear();
      // The pointer would dangle into the cleared map.
      mArray = nullptr;
      break;
    case eGlBinding::Framebuffer:
      mKnown.framebuffer.Forget();
      break;
  }
}

void cGlStateCache::BindFramebuffer(uint32_t name) {
  CatchUp(eGlBinding::Framebuffer);
  // GL_FRAMEBUFFER sets read and draw together; when they are bound apart, ForgetFramebuffer makes
  // the next call reach GL.
  if (mKnown.framebuffer.Set(name)) glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void cGlStateCache::ForgetFramebuffer() { mKnown.framebuffer.Forget(); }

void cGlStateCache::Viewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (mKnown.viewport.Set({x, y, width, height})) glViewport(x, y, width, height);
}

void cGlStateCache::DepthRange(float nearZ, float farZ) {
  if (mKnown.depthRange.Set({nearZ, farZ})) glDepthRange(nearZ, farZ);
}

void cGlStateCache::Enable(eCapability capability, bool enable) {
  // False from Set means GL already has the capability in this state.
  if (!mKnown.capabilities[size_t(capability)].Set(enable)) return;
  if (enable) {
    glEnable(CapabilityName(capability));
  } else {
    glDisable(CapabilityName(capability));
  }
}

void cGlStateCache::Scissor(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (mKnown.scissor.Set({x, y, width, height})) glScissor(x, y, width, height);
}

void cGlStateCache::DepthFunction(uint32_t function) {
  if (mKnown.depthFunction.Set(function)) glDepthFunc(function);
}

void cGlStateCache::DepthMask(bool write) {
  if (mKnown.depthMask.Set(write)) glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void cGlStateCache::FrontFace(uint32_t winding) {
  if (!mKnown.frontFace.Set(winding)) return;
  glFrontFace(winding);
  // Back-face culling is set together with the winding, not shadowed of its own; after Forget the
  // winding is unknown, so both are sent again.
  glCullFace(GL_BACK);
}

void cGlStateCache::BlendFunctions(uint32_t source, uint32_t destination, uint32_t sourceAlpha,
                                   uint32_t destinationAlpha) {
  if (mKnown.blendFunctions.Set({source, destination, sourceAlpha, destinationAlpha})) {
    glBlendFuncSeparate(source, destination, sourceAlpha, destinationAlpha);
  }
}

void cGlStateCache::BlendEquations(uint32_t colour, uint32_t alpha) {
  if (mKnown.blendEquations.Set({colour, alpha})) glBlendEquationSeparate(colour, alpha);
}

void cGlStateCache::ColorMask(uint32_t mask) {
  // Only the low four bits count, so 0x1F and 0xF share one shadow and cause no call.
  if (!mKnown.colorMask.Set(mask & 0xF)) return;
  glColorMask(mask & 1 ? GL_TRUE : GL_FALSE, mask & 2 ? GL_TRUE : GL_FALSE, mask & 4 ? GL_TRUE : GL_FALSE,
              mask & 8 ? GL_TRUE : GL_FALSE);
}

void cGlStateCache::UseProgram(uint32_t name) {
  if (mKnown.program.Set(name)) glUseProgram(name);
}

void cGlStateCache::BindVertexArray(uint32_t name) {
  if (!mKnown.vertexArray.Set(name)) return;
  glBindVertexArray(name);
  // The per-array shadows belong to the array just bound; Array looks its entry up again on the
  // next use.
  mArray = nullptr;
}

cGlStateCache::cArrayShadows& cGlStateCache::Array() {
  if (mArray == nullptr) {
    const uint32_t* bound = mKnown.vertexArray.Known();
    // With the binding unknown, the entry of name 0 is used.
    mArray = &mArrays[bound != nullptr ? *bound : 0];
  }
  return *mArray;
}

void cGlStateCache::BindVertexBuffer(uint32_t name, uint32_t offset, uint32_t stride) {
  // CatchUp comes before Array because it may clear mArrays and the cached entry.
  CatchUp(eGlBinding::Buffer);
  if (Array().vertexBuffer.Set({name, offset, stride})) {
    glBindVertexBuffer(cVertexDeclaration::kBufferBinding, name, GLintptr(offset), GLsizei(stride));
  }
}

void cGlStateCache::BindElementBuffer(uint32_t name) {
  CatchUp(eGlBinding::Buffer);
  // Kept in the array's shadows because GL stores the element binding in the vertex array.
  if (Array().elementBuffer.Set(name)) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
}

void cGlStateCache::ActiveUnit(uint32_t unit) {
  if (mKnown.activeUnit.Set(unit)) glActiveTexture(GL_TEXTURE0 + unit);
}

void cGlStateCache::BindTexture(uint32_t unit, uint32_t name) {
  CatchUp(eGlBinding::Texture);
  if (!mKnown.textures[unit].Set(name)) return;
  // Only when the binding changes; glBindTexture acts on the active unit, which stays at this unit
  // afterwards.
  ActiveUnit(unit);
  glBindTexture(GL_TEXTURE_2D, name);
}

void cGlStateCache::BindSampler(uint32_t unit, uint32_t name) {
  // glBindSampler takes the unit number directly, so the active unit is not touched.
  if (mKnown.samplers[unit].Set(name)) glBindSampler(unit, name);
}
