#pragma once
// What a bench or a tool hears from the device just before each GL call that writes pixels: a
// clear (or fill), a draw, the present's copy into the window. GL holds the call's whole state
// at that moment (target, viewport, scissor, blending, program and its uniforms, textures,
// samplers, vertex and index buffers), so an observer may read it back to record the frame. It
// must leave GL as it found it. GL thread only; nothing is heard while no observer is set.

#include <cstdint>

class cDrawObserver {
 public:
  struct cCall {
    enum class eKind { Clear, DrawArrays, DrawElements, Present };
    eKind kind = eKind::Clear;
    uint32_t clearMask = 0;             // Clear: the GL buffer bits
    int32_t first = 0;                  // DrawArrays: the first vertex
    uint32_t count = 0;                 // DrawArrays: vertices; DrawElements: indices
    uint32_t lowest = 0, highest = 0;   // DrawElements: the range of the indices read
    uint64_t indexOffset = 0;           // DrawElements: byte offset into the element buffer
    int32_t baseVertex = 0;             // DrawElements: added to every index
    int32_t windowWidth = 0;            // Present: the window's drawable size
    int32_t windowHeight = 0;
  };

  virtual void BeforeCall(const cCall& call) = 0;

 protected:
  ~cDrawObserver() = default;
};
