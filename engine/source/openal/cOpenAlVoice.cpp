/*
 * Streams a voice's decoded PCM through a borrowed source slot. Open takes a slot, seeks the
 * decoder's cursor to the play position and fills every buffer. Refill, called each sound step,
 * requeues the buffers OpenAL finished and counts each one as a second of play. Close pauses and
 * gives the slot back, folding what was played into the play position so that the next Open
 * resumes there. Every OpenAL call needs a slot, so calls made without one return at once.
 */
#include "source/openal/cOpenAlVoice.h"

cOpenAlVoice::~cOpenAlVoice() { ReleaseSlot(); }

void cOpenAlVoice::Open() {
  TakeSlot();
  // With no device, or with every slot lent, the voice stays silent and keeps its position.
  if (!mSlot) return;
  mDecoder->SeekToSample(mCursor, static_cast<uint64_t>(mPlayPosition));
  for (int index = 0; index < cSourceSlot::kBufferCount; ++index) FillBuffer(index);
}

void cOpenAlVoice::Close() {
  Pause();
  ReleaseSlot();
}

void cOpenAlVoice::TakeSlot() {
  ReleaseSlot();
  mQueued = 0;
  mSlot = mBackEnd.AcquireSlot(mDecoder->Format());
}

// Whole buffers that have played count one second each, plus where the source stands in the
// buffer it is playing.
void cOpenAlVoice::ReleaseSlot() {
  if (!mSlot) return;
  ALint processed = 0;
  ALint offset = 0;
  alGetSourcei(mSlot->source, AL_BUFFERS_PROCESSED, &processed);
  alGetSourcei(mSlot->source, AL_SAMPLE_OFFSET, &offset);
  // Example: at 44100 Hz, two processed buffers and an offset of 1000 add 89200 sample frames.
  mPlayPosition += int64_t{mSlot->frequency} * processed + offset;
  alSourceStop(mSlot->source);
  alSourceRewind(mSlot->source);
  alSourcei(mSlot->source, AL_BUFFER, 0);
  alGetError();
  mBackEnd.ReleaseSlot(std::move(mSlot));
  mQueued = 0;
}

bool cOpenAlVoice::Refill() {
  if (!mSlot) return false;
  const ALuint source = mSlot->source;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  // A count above the number of buffers the slot has leaves the queue untouched and reports the
  // voice as still sounding.
  if (processed > cSourceSlot::kBufferCount) return true;
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    --mQueued;
    FillBuffer(mSlot->BufferIndex(buffer));
    mPlayPosition += mSlot->frequency;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &mQueued);
  return mQueued >= 1;
}

void cOpenAlVoice::Rewind() {
  mDecoder->Rewind(mCursor);
  mPlayPosition = 0;
}

// A read that yields nothing leaves the buffer out of the queue. Only whole sample frames go to
// OpenAL, which refuses a buffer that ends inside one.
void cOpenAlVoice::FillBuffer(int index) {
  if (index < 0) return;
  std::vector<uint8_t>& staging = mSlot->staging[index];
  uint32_t bytes = mDecoder->Read(mCursor, staging.data(), static_cast<uint32_t>(staging.size()));
  // Example: with blockAlign 4, a read of 4098 bytes queues 4096.
  bytes -= bytes % mSlot->blockAlign;
  if (bytes == 0) return;
  alBufferData(mSlot->buffers[index], mSlot->format, staging.data(), static_cast<ALsizei>(bytes),
               mSlot->frequency);
  alSourceQueueBuffers(mSlot->source, 1, &mSlot->buffers[index]);
  ++mQueued;
}

void cOpenAlVoice::SetGain(float gain) {
  if (!mSlot) return;
  mGain = gain;
  alSourcef(mSlot->source, AL_GAIN, gain);
}

void cOpenAlVoice::ChangeSourceState(void (*change)(ALuint source)) {
  if (!mSlot) return;
  alSourcef(mSlot->source, AL_GAIN, 0.0f);
  change(mSlot->source);
  alSourcef(mSlot->source, AL_GAIN, mGain);
}

void cOpenAlVoice::Play() { ChangeSourceState(alSourcePlay); }

void cOpenAlVoice::Pause() { ChangeSourceState(alSourcePause); }
