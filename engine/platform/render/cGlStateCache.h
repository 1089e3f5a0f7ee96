#pragma once
// What the device last set in GL, so that a draw which changes nothing issues only the draw:
// each setter compares with the remembered value and calls GL only when they differ. GL changes
// made by the layer's resources on their own (texture uploads, deleting objects whose names GL
// hands out again) are counted in GlResources, and the cache forgets the bindings of that kind
// when it sees the count move. Forget drops everything, for code that called GL itself.
// GL thread only.

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/render/D3dTypes.h"
#include "platform/render/GlResources.h"

class cGlStateCache {
 public:
  enum class eCapability { Scissor, Depth, Cull, Blend, Count };

  cGlStateCache();

  // From now on GL's state is unknown: every next setter reaches GL.
  void Forget();

  void BindFramebuffer(uint32_t name);
  // The framebuffer binding was changed directly (read and draw bound apart).
  void ForgetFramebuffer();
  void Viewport(int32_t x, int32_t y, int32_t width, int32_t height);
  void DepthRange(float nearZ, float farZ);
  void Enable(eCapability capability, bool enable);
  void Scissor(int32_t x, int32_t y, int32_t width, int32_t height);
  void DepthFunction(uint32_t function);
  void DepthMask(bool write);
  // Back faces culled, front faces wound as given.
  void FrontFace(uint32_t winding);
  void BlendFunctions(uint32_t source, uint32_t destination, uint32_t sourceAlpha, uint32_t destinationAlpha);
  void BlendEquations(uint32_t colour, uint32_t alpha);
  // Bits 0-3: red, green, blue, alpha.
  void ColorMask(uint32_t mask);

  void UseProgram(uint32_t name);
  void BindVertexArray(uint32_t name);
  // The buffer the attribute slots read, its vertices starting at offset, stride bytes apart.
  void BindVertexBuffer(uint32_t name, uint32_t offset, uint32_t stride);
  void BindElementBuffer(uint32_t name);
  void BindTexture(uint32_t unit, uint32_t name);
  void BindSampler(uint32_t unit, uint32_t name);

 private:
  // A value as GL last took it, or unknown.
  template <typename T>
  class cShadow {
   public:
    // True, remembering value, when GL may hold anything else.
    bool Set(const T& value) {
      if (mKnown && mValue == value) return false;
      mValue = value;
      mKnown = true;
      return true;
    }
    void Forget() { mKnown = false; }
    const T* Known() const { return mKnown ? &mValue : nullptr; }

   private:
    T mValue{};
    bool mKnown = false;
  };

  // Forgets the bindings of kinds that changed outside the cache since it last looked.
  void CatchUp(eGlBinding kind);
  void ActiveUnit(uint32_t unit);

  // Everything the cache knows; a default one knows nothing.
  struct cShadows {
    cShadow<uint32_t> framebuffer, program, vertexArray, activeUnit;
    cShadow<std::array<int32_t, 4>> viewport, scissor;
    cShadow<std::array<float, 2>> depthRange;
    std::array<cShadow<bool>, size_t(eCapability::Count)> capabilities;
    cShadow<uint32_t> depthFunction, frontFace, colorMask;
    cShadow<bool> depthMask;
    cShadow<std::array<uint32_t, 4>> blendFunctions;
    cShadow<std::array<uint32_t, 2>> blendEquations;
    std::array<cShadow<uint32_t>, kStageCount> textures, samplers;
  };
  // The bindings a vertex array keeps as its own.
  struct cArrayShadows {
    cShadow<std::array<uint32_t, 3>> vertexBuffer;
    cShadow<uint32_t> elementBuffer;
  };
  // The bound array's (kept at hand between binds).
  cArrayShadows& Array();

  std::array<uint32_t, kGlBindingKinds> mSeenChanges{};
  cShadows mKnown;
  std::unordered_map<uint32_t, cArrayShadows> mArrays;
  cArrayShadows* mArray = nullptr;
};
