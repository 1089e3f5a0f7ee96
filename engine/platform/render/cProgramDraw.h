#pragma once
// What draws in place of the fixed-function pipeline while the device holds it: an effect whose
// pass is begun. The device binds the stage textures and the vertex inputs as for fixed function
// and lets it bind its program.

class cGlStateCache;
struct cDeviceState;

class cProgramDraw {
 public:
  // Binds the program with its uniforms up to date for a draw in this state; false when it
  // cannot draw. GL thread only.
  virtual bool PrepareDraw(const cDeviceState& state, cGlStateCache& gl) = 0;
  // True when the program tells vertices apart by their number (gl_VertexID): the draw must then
  // number them from the first vertex of its buffer.
  virtual bool ReadsVertexNumbers() const { return false; }

 protected:
  ~cProgramDraw() = default;
};
