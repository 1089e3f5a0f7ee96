#pragma once
// A voice's stream through the OpenAL back end: while it sounds it holds a source slot and
// streams its decoder's PCM through the slot's three one-second buffers, refilling them as
// OpenAL finishes them. The sound manager's voice guards every call with its own lock.

#include <AL/al.h>

#include <cstdint>
#include <memory>

#include "source/openal/cSoundImpl.h"
#include "source/sound/cSoundCursor.h"
#include "source/sound/cSoundDecoder.h"
#include "source/sound/cVoiceOutput.h"

class cOpenAlVoice : public cVoiceOutput {
 public:
  // The decoder belongs to the voice's sound resource, which outlives the voice.
  cOpenAlVoice(cSoundImpl& backEnd, cSoundDecoder& decoder) : mBackEnd(backEnd), mDecoder(&decoder) {}
  // Gives back the slot it still holds.
  ~cOpenAlVoice() override;

  // Gives back any slot held, takes a free one and fills all three buffers from the play position.
  void Open() override;
  // Keeps the play position so that a later Open continues there, and frees the slot.
  void Close() override;
  // Refills the buffers that have played and restarts a source that ran dry; false once nothing
  // is queued, or at once without a slot.
  bool Refill() override;
  void Rewind() override;
  void SetLoop(bool loop) override { mCursor.loop = loop; }
  void SetGain(float gain) override;
  // Play or pause without a click: the gain is 0 while the state changes.
  void Play() override;
  void Pause() override;
  bool HasChannel() const override { return mSlot != nullptr; }

 protected:
  const cSoundCursor& Cursor() const { return mCursor; }
  int Queued() const { return mQueued; }
  int64_t PlayPosition() const { return mPlayPosition; }

 private:
  void TakeSlot();
  void ReleaseSlot();
  void FillBuffer(int index);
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
