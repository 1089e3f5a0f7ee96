#pragma once
// One playing instance of a sound resource in the sound or the music group: the fading voice's
// states driven through a stream of the manager's output. Made and deleted by the sound manager.

#include <memory>

#include "source/sound/cFadingVoice.h"
#include "source/sound/cResourceSound.h"
#include "source/sound/cVoiceOutput.h"

class cSoundManager;
class cSoundOutput;

class cSoundVoice : public cFadingVoice {
 public:
  // The sound must have a decoder; the voice holds a reference to it for its whole life.
  cSoundVoice(cSoundManager& manager, const cSoundResourceRef& sound, bool music);
  // Frees its stream and unlists itself from the manager.
  ~cSoundVoice() override;

  void SetLoop(bool loop);
  // False while the voice sounds on no channel (all were taken, or there is no device).
  bool HasChannel();
  // The manager changed its output: the voice stops and continues on a stream of the new one.
  void ChangeOutput(cSoundOutput& output);
  cResourceSound* Sound() const { return mSound.Get(); }
  bool IsMusic() const { return mMusic; }

 private:
  void OpenOutput() override { mOutput->Open(); }
  void CloseOutput() override { mOutput->Close(); }
  // The end of the stream, or a voice without a channel, stops the voice.
  void RefillOutput() override;
  void RewindOutput() override { mOutput->Rewind(); }
  void SetOutputGain(float gain) override { mOutput->SetGain(gain); }
  void PlayOutput() override { mOutput->Play(); }
  void PauseOutput() override { mOutput->Pause(); }
  float GroupVolume() override;

  cSoundManager& mManager;
  // Declared before the stream, which reads the sound's decoder until it is deleted.
  cSoundResourceRef mSound;
  bool mMusic;
  bool mLoop = false;
  std::unique_ptr<cVoiceOutput> mOutput;
};
