#pragma once
// Where the sound manager's voices sound: it makes one cVoiceOutput per voice and calls the
// manager's step under its lock, either on a schedule of its own (the OpenAL back end's sound
// thread, `source/openal`) or once per frame from cSoundManager::Update (cTestSoundOutput, which
// plays in the application's time for tests).

#include <memory>

#include "platform/system/cCriticalSection.h"
#include "source/core/cDelegate.h"
#include "source/sound/cSoundDecoder.h"
#include "source/sound/cVoiceOutput.h"

class cSoundOutput {
 public:
  // Voices that can sound at once; a voice opened beyond them gets no channel.
  static constexpr int kChannelCount = 16;

  // Invoked with the output by every step.
  using StepDelegate = cDelegateRef<cSoundOutput*>;

  cSoundOutput() = default;
  virtual ~cSoundOutput() = default;
  cSoundOutput(const cSoundOutput&) = delete;
  cSoundOutput& operator=(const cSoundOutput&) = delete;

  // A stream of the decoder for one voice; the decoder outlives it.
  virtual std::unique_ptr<cVoiceOutput> CreateVoice(cSoundDecoder& decoder) = 0;
  // Starts stepping on the output's own schedule; nothing for an output stepped by frames.
  virtual void StartStepping() = 0;
  // Once it returns, no step runs on the output's own schedule any more.
  virtual void StopStepping() = 0;
  // Called once per frame by the sound manager: waits for a step running on the output's own
  // schedule to end, or runs one.
  virtual void StepFrame() = 0;

  // Held around every step; the sound manager changes its voice lists under it.
  cCriticalSection& Lock() { return mStepLock; }
  void SetStepDelegate(const StepDelegate& step);

 protected:
  // Calls the step delegate under the lock.
  void RunStep();

 private:
  cCriticalSection mStepLock;
  StepDelegate mStep;
};
