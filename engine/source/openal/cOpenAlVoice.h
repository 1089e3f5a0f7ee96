#pragma once
// Base of every voice: while it sounds it holds a source slot and streams its decoder's PCM
// through the slot's three one-second buffers, refilling them as OpenAL finishes them. The
// subclass guards these operations with its own lock.

#include <cstdint>
#include <memory>

#include "source/openal/cSoundImpl.h"
#include "source/sound/cSoundCursor.h"
#include "source/sound/cSoundDecoder.h"

class cOpenAlVoice {
 public:
  // The decoder belongs to the voice's sound resource, which outlives the voice.
  cOpenAlVoice(cSoundImpl& backEnd, cSoundDecoder& decoder) : mBackEnd(backEnd), mDecoder(&decoder) {}
  // Gives back the slot it still holds.
  virtual ~cOpenAlVoice();
  cOpenAlVoice(const cOpenAlVoice&) = delete;
  cOpenAlVoice& operator=(const cOpenAlVoice&) = delete;

  // The stream has ended, or the voice has no slot to sound through.
  virtual void OnFinished() = 0;

  // Gives back any slot held and takes a free one (none when none is free).
  void TakeSlot();
  // Keeps the play position so that a later start continues there, and frees the slot.
  void ReleaseSlot();
  // Start: fills all three buffers from the play position. Otherwise refills the buffers that
  // have played and restarts a source that ran dry; OnFinished once nothing is queued.
  void Feed(bool start);
  void SetGain(float gain);
  // Play or pause without a click: the gain is 0 while the state changes.
  void PlaySource();
  void PauseSource();

  bool HasSlot() const { return mSlot != nullptr; }

 protected:
  cSoundCursor& Cursor() { return mCursor; }
  cSoundDecoder& Decoder() { return *mDecoder; }
  int Queued() const { return mQueued; }
  int64_t PlayPosition() const { return mPlayPosition; }
  void SetPlayPosition(int64_t frame) { mPlayPosition = frame; }

 private:
  void FillBuffer(int index);
  void Refill();
  void ChangeSourceState(void (*change)(ALuint source));

  cSoundImpl& mBackEnd;
  int mQueued = 0;
  std::unique_ptr<cSourceSlot> mSlot;
  float mGain = 1.0f;
  cSoundDecoder* mDecoder;
  cSoundCursor mCursor;
  // Sample frames played before the voice last gave its slot back.
  int64_t mPlayPosition = 0;
};
