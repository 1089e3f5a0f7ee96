#include "source/impl/cGameWater2D.h"

#include <cmath>

#include "source/core/cVariableProperty.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/shader/cDirectXShaderEffect.h"

cGameWater2D::cGameWater2D(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent) {
  cPropertyMap& properties = Properties();
  properties.RegisterInt("frames", &mFrames);
  properties.RegisterInt("frames_per_line", &mFramesPerLine);
  properties.Install("speed", cPropertyRef(new cFloatProperty(&mCycle)));
}

void cGameWater2D::Update(float dt) {
  cGameGeometry::Update(dt);
  mTime += dt;
  if (mTime >= mCycle) mTime = 0;
  FindBumpParameter();
  if (mBumpMatrix.Exists()) mBumpMatrix.SetMatrix(FrameMatrix(mFrames, mFramesPerLine, mTime, mCycle));
}

// The handle is looked up again only when the mesh draws with another effect.
void cGameWater2D::FindBumpParameter() {
  cMeshInstance* mesh = MeshModel().GetMeshInstance();
  cDirectXShaderEffect* effect = mesh != nullptr ? mesh->GetEffect() : nullptr;
  if (effect == mEffect) return;
  mEffect = effect;
  mBumpMatrix = effect != nullptr ? effect->GetParameterByName("g_BumpMatrix") : cEffectParameter();
}

// A cycle of no length (or one the time cannot be a fraction of) shows no frame; the frame number
// is taken in double precision, where any int frame count times the fraction stays an int.
D3DXMATRIX cGameWater2D::FrameMatrix(int32_t frames, int32_t framesPerLine, float time, float cycle) {
  D3DXMATRIX matrix;
  const double fraction = double(time) / double(cycle);
  if (framesPerLine == 0 || !(std::fabs(fraction) <= 1)) return matrix;
  const auto frame = int32_t(double(frames) * fraction);
  const float cell = 1.0f / float(framesPerLine);
  matrix._11 = matrix._22 = cell;
  matrix._31 = float(frame % framesPerLine) * cell;
  matrix._32 = float(frame / framesPerLine) * cell;
  return matrix;
}
