#pragma once
// The sound manager's output in test mode (cSoundManager::EnterTestMode): no device and no
// thread. Its voices (cTestVoiceOutput) sound in the time of a clock, the application's unless a
// test gives another, and each frame's cSoundManager::Update runs one step. So a voice started at
// time t ends at the first step at which the clock reads t plus its sound's length or later,
// and a test that advances a virtual clock frame by frame sees sounds end on an exact frame.
// Like the OpenAL back end it has sixteen channels.

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "source/sound/cSoundOutput.h"

class cTestVoiceOutput;

class cTestSoundOutput : public cSoundOutput {
 public:
  // Seconds, never running backwards.
  using Clock = std::function<double()>;

  explicit cTestSoundOutput(Clock clock) : mClock(std::move(clock)) {}

  std::unique_ptr<cVoiceOutput> CreateVoice(cSoundDecoder& decoder) override;
  void StartStepping() override {}
  void StopStepping() override {}
  void StepFrame() override { RunStep(); }

  double Now() const { return mClock(); }
  // The voice outputs alive, oldest first.
  std::vector<const cTestVoiceOutput*> Voices();
  int FreeChannels();

  // For the voice outputs.
  bool TakeChannel();
  void ReleaseChannel();
  void Unlist(const cTestVoiceOutput* voice);

 private:
  Clock mClock;
  // Guards the channel count and the voice list.
  cCriticalSection mLock;
  int mChannelsTaken = 0;
  std::vector<const cTestVoiceOutput*> mVoices;
};
