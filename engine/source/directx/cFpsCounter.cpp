/*
 * Averages the frames drawn over each second or more of frame steps.
 */
#include "source/directx/cFpsCounter.h"

void cFpsCounter::Update(float dt) {
  mElapsed += dt;
  if (mElapsed < 1.0f) return;
  mRate = float(mFrames) / mElapsed;
  mFrames = 0;
  mElapsed = 0;
}
