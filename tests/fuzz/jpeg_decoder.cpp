// Fuzz harness: the engine's own JPEG path, a JPEG file or a JIMG container decoded into texels.

#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/directx/cJpegDecoder.h"

namespace {

// The side limit of a small texture device keeps each run's texels bounded.
constexpr uint32_t kMaxSide = 2048;

void DecodeInto(cJpegDecoder& decoder, uint32_t width, uint32_t height, bool jimg) {
  if (width > kMaxSide || height > kMaxSide) return;
  const size_t pitch = size_t(width) * 4;
  std::vector<uint8_t> texels(pitch * height);
  if (jimg) {
    decoder.DecodeJimg(texels.data(), pitch);
  } else {
    decoder.Decode(texels.data(), pitch);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t width = 0, height = 0;
  cJpegDecoder jpeg(data, size);
  if (jpeg.ReadHeader(width, height)) DecodeInto(jpeg, width, height, false);
  cJpegDecoder jimg(data, size);
  if (jimg.ReadJimgHeader(width, height)) DecodeInto(jimg, width, height, true);
  return 0;
}
