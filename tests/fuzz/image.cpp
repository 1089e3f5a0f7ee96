// Fuzz harness: image files in memory (PNG, BMP, TGA, JPEG, DDS), their header and their pixels.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/image/ImageDecoding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The side limit of a small texture device keeps each run's pixels bounded.
  constexpr uint32_t kMaxSide = 2048;
  D3DXIMAGE_INFO info{};
  ReadImageInfo(data, size, info);
  cImage image;
  DecodeImage(data, size, kMaxSide, image, info);
  return 0;
}
