#pragma once
// The water2d kind: a geometry object whose effect scrolls a bump map through a grid of frames.
// Each update picks the frame of the current time within the cycle (`speed` seconds long), and
// the frame's cell of the grid (`frames` frames, `frames_per_line` to a row) goes to the
// effect's "g_BumpMatrix" as a scale and an offset. Without an effect, or an effect without that
// parameter, nothing animates.

#include <string>

#include "source/directx/shader/cEffectParameter.h"
#include "source/impl/cGameGeometry.h"

class cDirectXShaderEffect;

class cGameWater2D : public cGameGeometry {
 public:
  cGameWater2D(const std::string& name, cGameObject* parent);

  const char* TypeName() const override { return "water2d"; }
  // Steps the mesh model and the children, then the flip-book.
  void Update(float dt) override;

  // The cell of the frame shown at the time into the cycle; the identity while there is no grid
  // or no cycle (no frames per line, or a cycle of no length).
  static D3DXMATRIX FrameMatrix(int32_t frames, int32_t framesPerLine, float time, float cycle);

 private:
  void FindBumpParameter();

  int mFrames = 60;
  int mFramesPerLine = 8;
  cDirectXShaderEffect* mEffect = nullptr;
  cEffectParameter mBumpMatrix;
  float mTime = 0;
  float mCycle = 2.0f;
};
