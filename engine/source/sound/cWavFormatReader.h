#pragma once
// Decoder of RIFF WAVE files holding PCM: reads the data chunk through a window over the source,
// one voice's cursor at a time.

#include <memory>
#include <optional>
#include <string>

#include "platform/system/cCriticalSection.h"
#include "source/core/cSubStream.h"
#include "source/sound/cSoundDecoder.h"

class cWavFormatReader : public cSoundDecoder {
 public:
  // Where the parts of a WAVE file lie, as found in a window that starts at the file's start.
  struct cLayout {
    cWaveFormat format;
    uint32_t dataStart = 0;
    uint32_t dataSize = 0;
  };

  // The registry's reader function: a decoder that takes over the stream when the stream holds a
  // playable PCM WAVE file from its position on; otherwise none, and the stream stays the caller's.
  static std::unique_ptr<cSoundDecoder> Create(std::unique_ptr<cStream>& stream, const std::string& name);
  // The layout of the WAVE file at the start of the stream, or none when the stream holds no
  // playable PCM WAVE file. A RIFF WAVE file refused is logged with the name and the reason.
  static std::optional<cLayout> ReadLayout(cStream& stream, const std::string& name);

  float Duration() override;
  uint32_t Length() override { return mLayout.dataSize; }
  const cWaveFormat& Format() const override { return mLayout.format; }
  uint32_t Read(cSoundCursor& cursor, void* buffer, uint32_t count) override;
  void SeekToSample(cSoundCursor& cursor, uint64_t frame) override;

 private:
  cWavFormatReader(std::unique_ptr<cStream> source, uint32_t windowStart, const cLayout& layout);

  uint64_t DataEnd() const { return uint64_t{mLayout.dataStart} + mLayout.dataSize; }
  void SeekWindow(uint64_t position);

  cLayout mLayout;
  cSubStream mWindow;
  // Voices of one sound read on the main and the sound thread; a read seeks the shared window
  // first, so seek and read must not interleave.
  cCriticalSection mLock;
};
