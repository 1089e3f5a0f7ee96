/*
 * Runs a voice's state machine. Start and Stop choose between an immediate change and a fade, and
 * Update advances the current fade on each step. The fade level is the voice volume, scaled by the
 * elapsed or remaining share of the fade, then by the group volume. TurnFade reverses a fade
 * midway without a jump in level. Play, StepFadeOut and the refill call Start and Stop while
 * already holding the lock on the same thread.
 */
#include "source/sound/cFadingVoice.h"

#include <algorithm>

namespace {

bool Fades(float seconds) { return seconds > cFadingVoice::kShortestFade; }

}  // namespace

void cFadingVoice::Play(float fadeIn) {
  cAutoLock lock(mLock);
  // Stop(0) always closes the output and sets kStopped, so the Start that follows opens the output
  // afresh.
  Stop(0.0f);
  RewindOutput();
  Start(fadeIn);
}

void cFadingVoice::Start(float fadeIn) {
  cAutoLock lock(mLock);
  if (mState != kFadingOut && mState != kStopped) return;
  // Reversing needs both fades to be real, because TurnFade divides by mFadeDuration, which
  // exceeds kShortestFade here.
  if (mState == kFadingOut && Fades(fadeIn) && Fades(mFadeDuration)) {
    TurnFade(fadeIn);
    mState = kFadingIn;
    return;
  }
  // Opening without a slot finishes the stream at once (Stop), so the state is set afterwards.
  OpenOutput();
  if (Fades(fadeIn)) {
    ApplyLevel(0.0f);
    mFadeRemaining = mFadeDuration = fadeIn;
    mState = kFadingIn;
  } else {
    ApplyLevel(mVolume);
    mState = kPlaying;
  }
  PlayOutput();
}

// The fade duration is tested before the state.
void cFadingVoice::Stop(float fadeOut) {
  cAutoLock lock(mLock);
  // Within this branch, a voice that is fading out, new or stopped returns unchanged and keeps any
  // fade already running.
  if (Fades(fadeOut) && Fades(mFadeDuration)) {
    if (mState == kFadingIn) {
      TurnFade(fadeOut);
      mState = kFadingOut;
    } else if (mState == kPlaying) {
      mFadeRemaining = mFadeDuration = fadeOut;
      mState = kFadingOut;
    }
    return;
  }
  // A time too short to fade closes every state at once, including a voice that is already fading
  // out.
  CloseOutput();
  mState = kStopped;
}

void cFadingVoice::Update(float dt) {
  cAutoLock lock(mLock);
  if (mPaused) return;
  switch (mState) {
    case kFadingIn:
      StepFadeIn(dt);
      break;
    case kPlaying:
      RefillOutput();
      break;
    case kFadingOut:
      StepFadeOut(dt);
      break;
    case kNew:
    case kStopped:
      break;
  }
}

// The state changes before the refill, whose end of stream stops the voice.
void cFadingVoice::StepFadeIn(float dt) {
  if (mFadeRemaining > 0.0f) {
    mFadeRemaining -= dt;
    // The level rises linearly: with volume 0.8, duration 2 s and 0.5 s remaining it is 0.8 × 1.5
    // / 2 = 0.6. The remaining time can go negative on the last step, and the clamp keeps the
    // level within 0..1.
    ApplyLevel(std::clamp(mVolume * (mFadeDuration - mFadeRemaining) / mFadeDuration, 0.0f, 1.0f));
  } else {
    ApplyLevel(mVolume);
    mFadeRemaining = 0.0f;
    mState = kPlaying;
  }
  RefillOutput();
}

void cFadingVoice::StepFadeOut(float dt) {
  if (mFadeRemaining > 0.0f) {
    mFadeRemaining -= dt;
    // Once the remaining time reaches zero or below, this step still plays at level 0 and the next
    // step stops the voice.
    ApplyLevel(std::clamp(mVolume * mFadeRemaining / mFadeDuration, 0.0f, 1.0f));
    RefillOutput();
  } else {
    mFadeRemaining = 0.0f;
    Stop(0.0f);
  }
}

void cFadingVoice::TurnFade(float duration) {
  // At 25% through a 2 s fade-in (1.5 s remaining), turning into a 1 s fade-out gives 1 × (1 −
  // 0.75) = 0.25 s remaining. The fade-out then starts at level 0.25, the same level the fade-in
  // had reached.
  mFadeRemaining = duration * (1.0f - mFadeRemaining / mFadeDuration);
  mFadeDuration = duration;
}

void cFadingVoice::Pause() {
  cAutoLock lock(mLock);
  if (mPaused) return;
  PauseOutput();
  mPaused = true;
}

void cFadingVoice::Resume() {
  cAutoLock lock(mLock);
  if (!mPaused) return;
  PlayOutput();
  mPaused = false;
}

void cFadingVoice::SetVolume(float volume) {
  cAutoLock lock(mLock);
  mVolume = volume;
  // This applies at once even during a fade, and the next fade step replaces it with the fade's
  // own level.
  ApplyLevel(volume);
}

float cFadingVoice::GetVolume() {
  cAutoLock lock(mLock);
  return mVolume;
}

bool cFadingVoice::IsPlaying() { return GetState() == kPlaying; }

bool cFadingVoice::IsStopped() { return GetState() == kStopped; }

cFadingVoice::State cFadingVoice::GetState() {
  cAutoLock lock(mLock);
  return mState;
}

float cFadingVoice::FadeRemaining() {
  cAutoLock lock(mLock);
  return mFadeRemaining;
}

float cFadingVoice::FadeDuration() {
  cAutoLock lock(mLock);
  return mFadeDuration;
}

void cFadingVoice::ApplyLevel(float level) { SetOutputGain(GroupVolume() * level); }
