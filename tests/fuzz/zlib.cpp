// Fuzz harness: the "Zlib" archiver's blob decoder.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "source/Archiver/cZlibArchiver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> input = StreamOfInput(data, size);
  cMemoryStream output;
  // The whole input is decoded as one blob into a fresh memory stream; neither the call's result
  // nor the output is checked afterwards.
  cZlibArchiver().Decompress(*input, output);
  return 0;
}
