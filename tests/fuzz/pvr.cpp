// Fuzz harness: PVR files in memory, their header, PVRTC decompression and the conversion into
// a level of the record's format.

#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/image/PvrImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cPvrImage image;
  if (!ReadPvrImage(data, size, image)) return 0;
  // What a lock hands out: rows of the format's width with some slack.
  const uint32_t bytesPerPixel = image.format == D3DFMT_A8R8G8B8 ? 4 : image.format == D3DFMT_R8G8B8 ? 3 : 2;
  const uint32_t pitch = image.width * bytesPerPixel + 4;
  std::vector<uint8_t> level(size_t(pitch) * image.height);
  ConvertPvrPixels(image, level.data(), pitch);
  return 0;
}
