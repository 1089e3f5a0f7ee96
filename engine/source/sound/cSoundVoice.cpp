#include "source/sound/cSoundVoice.h"

#include "source/sound/cSoundManager.h"

cSoundVoice::cSoundVoice(cSoundManager& manager, const cSoundResourceRef& sound, bool music)
    : cOpenAlVoice(manager.BackEnd(), *sound->Decoder()), mManager(manager), mSound(sound), mMusic(music) {}

cSoundVoice::~cSoundVoice() {
  {
    cAutoLock lock(Lock());
    ReleaseSlot();
  }
  mManager.RemoveVoice(this);
}

void cSoundVoice::SetLoop(bool loop) {
  cAutoLock lock(Lock());
  Cursor().loop = loop;
}

void cSoundVoice::OpenOutput() {
  TakeSlot();
  Feed(true);
}

void cSoundVoice::CloseOutput() {
  PauseSource();
  ReleaseSlot();
}

void cSoundVoice::RewindOutput() {
  Decoder().Rewind(Cursor());
  SetPlayPosition(0);
}

float cSoundVoice::GroupVolume() { return mManager.GroupVolume(mMusic); }
