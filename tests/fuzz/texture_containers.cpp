// Fuzz harness: JIMG and AIMG containers read into textures on a headless graphics device, the
// AIMG file at full quality or through the low-memory DXT3 path (chosen by the input's length).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/image/D3dxImage.h"
#include "source/core/cConfig.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cJpegDecoder.h"
#include "source/directx/texture/cResourceAlphaTexture.h"
#include "source/directx/texture/cResourceJIMGTexture.h"
#include "sources/win32/ScriptedApplication.h"

namespace {

// Keeps each run's textures small; the readers themselves take whatever the device takes.
constexpr uint32_t kMaxSide = 1024;
constexpr size_t kLengthSize = 4;

// A graphics device without a window, alive for the whole run.
void StartGraphics() {
  static std::vector<std::string> calls;
  static cSingletonList services;
  auto* application = new cWin32Application(
      services, std::make_unique<cScriptedPump>(std::deque<std::optional<cWindowMessage>>{}, calls),
      std::make_unique<cScriptedCounter>(1000, std::vector<int64_t>{0}));
  auto* config = new cConfig(services);
  auto* graphics = new cDirectXGraphics(services, *application, *config);
  cVideoMode mode;
  mode.width = 64;
  mode.height = 48;
  // Without a device every texture creation fails at once and the readers are never reached.
  if (!graphics->CreateDevice(mode)) {
    std::fprintf(stderr, "texture_containers: no headless graphics device\n");
    std::abort();
  }
}

uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// An image file whose header claims more than the side limit (one that does not read is fine).
bool TooLarge(const uint8_t* bytes, size_t size) {
  D3DXIMAGE_INFO info{};
  return D3DXGetImageInfoFromFileInMemory(bytes, size, &info) == D3D_OK &&
         (info.Width > kMaxSide || info.Height > kMaxSide);
}

bool JimgTooLarge(const uint8_t* data, size_t size) {
  cJpegDecoder decoder(data, size);
  uint32_t width = 0, height = 0;
  return decoder.ReadJimgHeader(width, height) && (width > kMaxSide || height > kMaxSide);
}

bool AimgTooLarge(const uint8_t* data, size_t size) {
  if (size < 2 * kLengthSize) return false;
  const uint64_t colourSize = LittleEndian32(data);
  if (colourSize > size - 2 * kLengthSize) return false;
  const size_t alphaOffset = 2 * kLengthSize + size_t(colourSize);
  return TooLarge(data + kLengthSize, size - kLengthSize) || TooLarge(data + alphaOffset, size - alphaOffset);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  StartGraphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> stream = StreamOfInput(data, size);
  if (!JimgTooLarge(data, size)) ReadJimgTexture(*stream, size % 2 == 0);
  if (!AimgTooLarge(data, size)) {
    TextureFormatSetting = size % 2 == 0 ? 2 : 10;
    stream->Seek(0, cStream::kBegin);
    ReadAimgTexture(*stream);
  }
  return 0;
}
