#pragma once
// Sound files made by tests: Ogg Vorbis files encoded on the spot and damaged page by page, and
// sound resources over memory. The WAVE writer and tones are in tools/fixtures/WaveWriter.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/WaveWriter.h"
#include "source/core/cSingleton.h"
#include "source/sound/cResourceSound.h"
#include "source/sound/cSoundDecoder.h"

// An Ogg Vorbis file of the samples (interleaved 16-bit), encoded with libvorbisenc.
std::string EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);

// Offsets of the Ogg pages of the file, up to the first byte that starts no whole page.
std::vector<size_t> OggPageStarts(const std::string& file);
// Recomputes the checksum of every whole page (support/OggPages.h), so that a changed byte reaches
// the decoder.
void ResealOggPages(std::string& file);
// Where the Vorbis setup header packet starts (its type byte), or npos.
size_t OggSetupHeaderStart(const std::string& file);
// Gives the file's last page the granule position (which states the sample count) and reseals it.
void SetLastOggGranule(std::string& file, uint64_t granule);
// A short Ogg Vorbis file chained to a second stream, then to a third whose two first pages
// share a serial number. vorbisfile's open fails on it (-128) while looking for the third
// stream and loses the 8-byte list of the second stream's serial numbers.
std::string OggWithRepeatedSerialInAChainedStream();

// A memory stream holding the bytes, at position 0.
std::unique_ptr<cStream> StreamOf(const std::string& bytes);

// The decoder that a registry of the engine's readers (Ogg Vorbis, then WAVE) makes of the bytes,
// which it names in its log lines.
std::unique_ptr<cSoundDecoder> DecodeSound(const std::string& bytes, const std::string& name = "test.wav");

// Sound resources over memory, registered under their names. Made before the sound manager, so
// the exit list deletes them after the manager has deleted the voices that read them.
class cTestSounds : public cSingletonService<cTestSounds> {
 public:
  // The handle of a new sound of that name holding the bytes.
  cSoundResourceRef Make(const std::string& name, const std::string& bytes);
  // A mono 8000 Hz tone of that length.
  cSoundResourceRef Tone(const std::string& name, double seconds);

 private:
  std::vector<std::unique_ptr<cResourceSound>> mSounds;
};
