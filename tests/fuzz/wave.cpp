// Fuzz harness: the WAVE decoder, opened at the stream's start, read, looped and seeked.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "source/sound/cWavFormatReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cStream> stream = StreamOfInput(data, size);
  std::unique_ptr<cSoundDecoder> decoder = cWavFormatReader::Create(stream, "fuzz input");
  if (decoder) ExerciseDecoder(*decoder, FrameChosenBy(data, size));
  return 0;
}
