/*
 * Sets and invokes the step delegate under one lock, so neither overlaps the other.
 */
#include "source/sound/cSoundOutput.h"

void cSoundOutput::SetStepDelegate(const StepDelegate& step) {
  cAutoLock lock(mStepLock);
  mStep = step;
}

void cSoundOutput::RunStep() {
  cAutoLock lock(mStepLock);
  if (mStep) mStep->Invoke(this);
}
