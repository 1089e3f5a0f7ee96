#pragma once
// Sound files made by tests: PCM tones, WAVE files with every header field under the test's
// control, and Ogg Vorbis files encoded on the spot.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/core/cSingleton.h"
#include "source/sound/cResourceSound.h"
#include "source/sound/cSoundDecoder.h"

// 16-bit PCM, interleaved.
std::vector<int16_t> MakeTone(int channels, int rate, double seconds, double frequency = 440.0);

// Bytes of the samples as a little-endian byte string.
std::string PcmBytes(const std::vector<int16_t>& samples);

// A RIFF WAVE file; each field can be spoiled on its own. Defaults: 16-bit stereo 44100 Hz PCM.
struct cWaveLayout {
  std::string riff = "RIFF";
  std::string form = "WAVE";
  uint32_t formatChunkSize = 16;
  bool withFormat = true;
  uint16_t formatTag = 1;
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  // 0 means the value that agrees with the other fields.
  uint32_t blockAlign = 0;
  uint32_t averageBytes = 0;
  // A chunk placed between "fmt " and "data" (identifier + size + bytes), when not empty.
  std::string chunkBeforeData;
  bool withData = true;
  // 0xFFFFFFFF means the size of the data bytes.
  uint32_t declaredDataSize = 0xFFFFFFFFu;
  std::string data;
  // Cuts the file to this many bytes when below its length.
  size_t truncateTo = SIZE_MAX;
};
std::string MakeWave(const cWaveLayout& layout);

// An Ogg Vorbis file of the samples (interleaved 16-bit), encoded with libvorbisenc.
std::string EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);

// Offsets of the Ogg pages of the file, up to the first byte that starts no whole page.
std::vector<size_t> OggPageStarts(const std::string& file);
// Recomputes the checksum of every page, so that a changed byte reaches the decoder.
void ResealOggPages(std::string& file);
// Where the Vorbis setup header packet starts (its type byte), or npos.
size_t OggSetupHeaderStart(const std::string& file);
// Gives the file's last page the granule position (which states the sample count) and reseals it.
void SetLastOggGranule(std::string& file, uint64_t granule);

// A memory stream holding the bytes, at position 0.
std::unique_ptr<cStream> StreamOf(const std::string& bytes);

// The decoder that a registry of the engine's readers (Ogg Vorbis, then WAVE) makes of the bytes.
std::unique_ptr<cSoundDecoder> DecodeSound(const std::string& bytes);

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
