#pragma once
// Decoder of Ogg Vorbis files through vorbisfile, reading the engine stream through callbacks;
// delivers 16-bit signed little-endian PCM. Reads of all voices are serialised by its lock.

#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>

#include "platform/system/cCriticalSection.h"
#include "source/core/cSubStream.h"
#include "source/sound/cSoundDecoder.h"

class cOggFormatReader : public cSoundDecoder {
 public:
  // The registry's reader function: a decoder that takes over the stream when vorbisfile opens
  // it from its position on; otherwise none, and the stream stays the caller's. An Ogg Vorbis
  // file refused for its format is logged with the name and the reason.
  static std::unique_ptr<cSoundDecoder> Create(std::unique_ptr<cStream>& stream, const std::string& name);
  ~cOggFormatReader() override;

  float Duration() override;
  uint32_t Length() override;
  const cWaveFormat& Format() const override { return mFormat; }
  // The position of an Ogg Vorbis cursor is a sample frame, so the start is frame 0. A seek that
  // fails (logged) ends the sound: that cursor and every later one read as finished.
  uint32_t Read(cSoundCursor& cursor, void* buffer, uint32_t count) override;

 private:
  cOggFormatReader(std::unique_ptr<cStream> source, std::unique_ptr<cSubStream> window,
                   std::unique_ptr<OggVorbis_File> file, const cWaveFormat& format);

  static bool Open(cStream& stream, OggVorbis_File& file);
  // False (logged, and the sound ended) when vorbisfile could not seek to the frame.
  bool SeekFile(int64_t frame);

  cCriticalSection mLock;
  // What vorbisfile reads: the source from where the sound starts.
  std::unique_ptr<cSubStream> mWindow;
  std::unique_ptr<OggVorbis_File> mFile;
  cWaveFormat mFormat;
  bool mSeekFailed = false;
};
