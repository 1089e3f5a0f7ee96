// Fuzz harness: a player's progress record read from its stream. A record that reads is written
// and read back, and must come back the same.

#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "sources/cGameProgress.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = StreamOfInput(data, size);
  cGameProgress progress;
  if (!progress.Read(*input)) return 0;
  cMemoryStream written;
  if (!progress.Write(written)) std::abort();
  written.Seek(0, cStream::kBegin);
  cGameProgress again;
  if (!again.Read(written) || !(static_cast<const cProgressData&>(again) == progress)) std::abort();
  return 0;
}
