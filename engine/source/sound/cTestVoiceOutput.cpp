#include "source/sound/cTestVoiceOutput.h"

#include <algorithm>
#include <cmath>

#include "source/sound/cTestSoundOutput.h"

cTestVoiceOutput::~cTestVoiceOutput() {
  if (mHasChannel) mOutput.ReleaseChannel();
  mOutput.Unlist(this);
}

void cTestVoiceOutput::Open() {
  if (!mHasChannel) mHasChannel = mOutput.TakeChannel();
}

void cTestVoiceOutput::Close() {
  Pause();
  if (mHasChannel) mOutput.ReleaseChannel();
  mHasChannel = false;
}

// Empty sounds end at once, looping or not, as there is nothing to loop over.
bool cTestVoiceOutput::Refill() {
  if (!mHasChannel || mDuration <= 0.0f) return false;
  const double played = Position();
  if (played < mDuration) return true;
  if (!mLoop) return false;
  SetPosition(std::fmod(played, double{mDuration}));
  return true;
}

void cTestVoiceOutput::Rewind() { SetPosition(0.0); }

void cTestVoiceOutput::Play() {
  if (!mHasChannel || mSounding) return;
  mSoundingSince = mOutput.Now();
  mSounding = true;
}

void cTestVoiceOutput::Pause() {
  if (!mSounding) return;
  SetPosition(Position());
  mSounding = false;
}

// A voice that does not loop has played no more than the whole sound.
double cTestVoiceOutput::Position() const {
  const double played = mSounding ? mPlayed + (mOutput.Now() - mSoundingSince) : mPlayed;
  return mLoop ? played : std::min(played, double{mDuration});
}

void cTestVoiceOutput::SetPosition(double seconds) {
  mPlayed = seconds;
  mSoundingSince = mOutput.Now();
}
