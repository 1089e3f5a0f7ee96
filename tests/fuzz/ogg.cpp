// Fuzz harness: the Ogg Vorbis decoder, opened at the stream's start, read, looped and seeked.
// Its mutator recomputes the page checksums after libFuzzer's changes, as the seeds' pages are
// made, so most changed pages reach the decoder instead of failing the page check.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "source/sound/cOggFormatReader.h"
#include "support/OggPages.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

// One mutation in eight keeps its stale checksums, so the page check's failures are still tried.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 8 != 0) ResealOggPages(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cStream> stream = StreamOfInput(data, size);
  std::unique_ptr<cSoundDecoder> decoder = cOggFormatReader::Create(stream, "fuzz input");
  if (decoder) ExerciseDecoder(*decoder, FrameChosenBy(data, size));
  return 0;
}
