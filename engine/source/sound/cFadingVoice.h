#pragma once
// The play states and fades of a voice, driven against an output it does not know: the sound
// manager's voices bind it to an OpenAL source slot, tests to a fake. Every operation holds the
// voice's lock, so a fade step on the sound thread and a stop from the main thread never interleave.

#include "platform/system/cCriticalSection.h"

class cFadingVoice {
 public:
  enum State { kNew = 0, kFadingIn = 1, kPlaying = 2, kFadingOut = 4, kStopped = 5 };
  // A fade this short or shorter does not fade.
  static constexpr float kShortestFade = 0.0001f;

  cFadingVoice() = default;
  virtual ~cFadingVoice() = default;
  cFadingVoice(const cFadingVoice&) = delete;
  cFadingVoice& operator=(const cFadingVoice&) = delete;

  // Stops, rewinds to the beginning and starts again.
  void Play(float fadeIn);
  // Starts a stopped voice where it stopped; a voice fading out fades back in from the level it
  // has reached. Nothing for a new, fading-in or playing voice.
  void Start(float fadeIn);
  // Fades out only when both the given time and the voice's own last fade are longer than the
  // shortest fade; otherwise stops at once, so a voice that never faded stops at once.
  void Stop(float fadeOut);
  // One sound-thread step: advances a fade and refills the stream. Nothing while paused.
  void Update(float dt);
  // The application went to the background, or came back: fades stand still meanwhile.
  void Pause();
  void Resume();
  // The voice's own level, multiplied by its group's volume; applied at once.
  void SetVolume(float volume);
  float GetVolume();

  bool IsPlaying();
  bool IsStopped();
  State GetState();
  float FadeRemaining();
  // The length of the last fade started; kept after the fade ends.
  float FadeDuration();

 protected:
  cCriticalSection& Lock() { return mLock; }

  // Takes a source slot and fills it from the saved play position.
  virtual void OpenOutput() = 0;
  // Pauses the source and frees its slot, keeping the play position.
  virtual void CloseOutput() = 0;
  // Refills what has played; the end of the stream calls Stop (0).
  virtual void RefillOutput() = 0;
  // Back to the beginning of the sound.
  virtual void RewindOutput() = 0;
  virtual void SetOutputGain(float gain) = 0;
  virtual void PlayOutput() = 0;
  virtual void PauseOutput() = 0;
  virtual float GroupVolume() = 0;

 private:
  void ApplyLevel(float level);
  // A fade in the other direction, starting from the level reached.
  void TurnFade(float duration);
  void StepFadeIn(float dt);
  void StepFadeOut(float dt);

  cCriticalSection mLock;
  State mState = kNew;
  bool mPaused = false;
  float mVolume = 1.0f;
  float mFadeRemaining = 0.0f;
  float mFadeDuration = 0.0f;
};
