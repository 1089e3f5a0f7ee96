// Fuzz harness: the binary form of `text_resource`, loaded and written back.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "source/resource/cResourceText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cResourceDescriptor descriptor;
  descriptor.SetStream(StreamOfInput(data, size).release());
  cResourceText text("fuzz", descriptor);
  text.Load();
  cMemoryStream written;
  text.WriteData(written);
  return 0;
}
