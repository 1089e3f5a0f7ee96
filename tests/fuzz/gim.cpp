// Fuzz harness: GIM files in memory, their block tree and data headers, and the decoding of the
// image into a texture-sized level.

#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/image/GimImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The side limit of a small texture device keeps each run's level bounded.
  constexpr uint32_t kMaxSide = 2048;
  cGimImage image;
  uint32_t width = 0, height = 0;
  if (!ReadGimImage(data, size, width, height, image)) return 0;
  if (image.TextureWidth() > kMaxSide || image.TextureHeight() > kMaxSide) return 0;
  std::vector<uint8_t> level(size_t(image.TextureWidth()) * image.TextureHeight() * 4);
  DecodeGimImage(image, level.data(), image.TextureWidth() * 4);
  return 0;
}
