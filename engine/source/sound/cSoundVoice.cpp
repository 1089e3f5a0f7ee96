/*
 * Wraps one output stream per voice. The constructor asks the manager's current output for it,
 * ChangeOutput replaces it, and the fading voice's hooks forward to it.
 */
#include "source/sound/cSoundVoice.h"

#include "source/sound/cSoundManager.h"

cSoundVoice::cSoundVoice(cSoundManager& manager, const cSoundResourceRef& sound, bool music)
    : mManager(manager), mSound(sound), mMusic(music), mOutput(manager.Output().CreateVoice(*sound->Decoder())) {}

cSoundVoice::~cSoundVoice() {
  {
    cAutoLock lock(Lock());
    // The stream is freed under the voice's lock, before the manager unlists the voice.
    mOutput.reset();
  }
  mManager.RemoveVoice(this);
}

void cSoundVoice::SetLoop(bool loop) {
  cAutoLock lock(Lock());
  mLoop = loop;
  mOutput->SetLoop(loop);
}

bool cSoundVoice::HasChannel() {
  cAutoLock lock(Lock());
  return mOutput->HasChannel();
}

void cSoundVoice::ChangeOutput(cSoundOutput& output) {
  cAutoLock lock(Lock());
  // Stops on the old stream first; mLoop carries the loop flag to the new stream.
  Stop(0.0f);
  mOutput = output.CreateVoice(*mSound->Decoder());
  mOutput->SetLoop(mLoop);
}

void cSoundVoice::RefillOutput() {
  if (!mOutput->Refill()) Stop(0.0f);
}

float cSoundVoice::GroupVolume() { return mManager.GroupVolume(mMusic); }
