#pragma once
// Base of the sound decoders: turns a sound file's bytes into PCM for any number of voices, each
// reading through its own cursor. Owns the stream it reads.

#include <cstdint>
#include <memory>

#include "source/core/cStream.h"
#include "source/sound/cSoundCursor.h"
#include "source/sound/cWaveFormat.h"

class cSoundDecoder {
 public:
  cSoundDecoder(std::unique_ptr<cStream> source, uint64_t startPosition)
      : mStartPosition(startPosition), mSource(std::move(source)) {}
  virtual ~cSoundDecoder() = default;
  cSoundDecoder(const cSoundDecoder&) = delete;
  cSoundDecoder& operator=(const cSoundDecoder&) = delete;

  virtual float Duration() = 0;
  // Bytes of PCM.
  virtual uint32_t Length() = 0;
  virtual const cWaveFormat& Format() const = 0;
  virtual void Rewind(cSoundCursor& cursor);
  // Delivers up to count bytes of PCM from the cursor's position; a looping cursor continues
  // from the start at the end of the data, any other is marked finished there.
  virtual uint32_t Read(cSoundCursor& cursor, void* buffer, uint32_t count) = 0;
  virtual void SeekToSample(cSoundCursor& cursor, uint64_t frame);

 protected:
  cStream& Source() { return *mSource; }
  uint64_t StartPosition() const { return mStartPosition; }

 private:
  uint64_t mStartPosition;
  std::unique_ptr<cStream> mSource;
};
