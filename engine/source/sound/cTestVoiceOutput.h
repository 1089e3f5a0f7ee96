#pragma once
// One voice of the test output: instead of streaming PCM it counts the seconds it has sounded
// on the output's clock, and its sound ends once they reach the sound's length (a looping voice
// starts over). Driven by a cSoundVoice under the voice's lock.

#include "source/sound/cVoiceOutput.h"

class cTestSoundOutput;

class cTestVoiceOutput : public cVoiceOutput {
 public:
  // The duration is the sound's length in seconds.
  cTestVoiceOutput(cTestSoundOutput& output, float duration) : mOutput(output), mDuration(duration) {}
  // Gives its channel back and unlists itself from the output.
  ~cTestVoiceOutput() override;

  void Open() override;
  void Close() override;
  bool Refill() override;
  void Rewind() override;
  void SetLoop(bool loop) override { mLoop = loop; }
  void SetGain(float gain) override { mGain = gain; }
  void Play() override;
  void Pause() override;
  bool HasChannel() const override { return mHasChannel; }

  // Seconds of the sound played by now (a looping voice's count starts over at each step
  // that finds it past the end).
  double Position() const;
  float Duration() const { return mDuration; }
  bool IsSounding() const { return mSounding; }
  bool IsLooping() const { return mLoop; }
  float Gain() const { return mGain; }

 private:
  // Sets the seconds played as of now.
  void SetPosition(double seconds);

  cTestSoundOutput& mOutput;
  float mDuration;
  bool mLoop = false;
  bool mHasChannel = false;
  bool mSounding = false;
  float mGain = 1.0f;
  // Seconds played up to mSoundingSince, the clock's time when the voice last started sounding
  // or was last set.
  double mPlayed = 0.0;
  double mSoundingSince = 0.0;
};
