#pragma once
// One playing instance of a sound resource in the sound or the music group: the fading voice's
// states driven through an OpenAL source slot. Made and deleted by the sound manager.

#include "source/openal/cOpenAlVoice.h"
#include "source/sound/cFadingVoice.h"
#include "source/sound/cResourceSound.h"

class cSoundManager;

class cSoundVoice : public cOpenAlVoice, public cFadingVoice {
 public:
  // The sound must have a decoder; the voice holds a reference to it for its whole life.
  cSoundVoice(cSoundManager& manager, const cSoundResourceRef& sound, bool music);
  // Gives its slot back and unlists itself from the manager.
  ~cSoundVoice() override;

  // The stream ended, or there was no slot to sound through.
  void OnFinished() override { Stop(0.0f); }

  void SetLoop(bool loop);
  cResourceSound* Sound() const { return mSound.Get(); }
  bool IsMusic() const { return mMusic; }

 private:
  void OpenOutput() override;
  void CloseOutput() override;
  void RefillOutput() override { Feed(false); }
  void RewindOutput() override;
  void SetOutputGain(float gain) override { SetGain(gain); }
  void PlayOutput() override { PlaySource(); }
  void PauseOutput() override { PauseSource(); }
  float GroupVolume() override;

  cSoundManager& mManager;
  cSoundResourceRef mSound;
  bool mMusic;
};
