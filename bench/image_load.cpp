// Memory of loading one large image into a texture: D3DXCreateTextureFromFileInMemoryEx at the
// image's own size in A8R8G8B8 (DDS files in their own format) on a headless device, for a PNG, a
// baseline and a progressive JPEG and two DDS files of 8192 x 8192. For each it prints the peak
// resident growth of the load (the kernel's high-water mark, reset just before, over the resident
// size just before; the file is already in memory) beside the image's decoded size, the level the
// texture keeps.
//
// Usage: bench_image_load [side, default 8192]

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "platform/image/D3dxImage.h"
#include "platform/render/TextureFormats.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cTexture.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// A field of /proc/self/status in bytes (the kernel gives kB).
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0)
      return std::strtod(line.c_str() + prefix.size(), nullptr) * 1024;
  }
  return 0;
}

// Sets the high-water mark back to the resident size now.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return bool(clear);
}

struct cCase {
  const char* name;
  std::function<std::vector<uint8_t>()> write;
  D3DFORMAT format;  // the texture's: the DDS files keep theirs
};

cFixturePicture OneColour(uint32_t side, uint32_t colour) {
  return {side, side, std::vector<uint32_t>(size_t(side) * side, colour)};
}

void Measure(cRenderDevice& device, const cCase& c, uint32_t side) {
  std::vector<uint8_t> file = c.write();
  malloc_trim(0);
  if (!ResetPeak()) {
    std::fprintf(stderr, "the peak resident size cannot be reset (/proc/self/clear_refs)\n");
    std::exit(1);
  }
  const double before = StatusBytes("VmRSS");
  std::shared_ptr<cTexture> texture;
  const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
      &device, file.data(), file.size(), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 0, c.format,
      D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture);
  const double peak = StatusBytes("VmHWM") - before;
  if (result != D3D_OK) {
    std::printf("%-22s not loaded (%x)\n", c.name, unsigned(result));
    return;
  }
  const D3DSURFACE_DESC& desc = texture->GetLevelDesc();
  const double decoded = double(TextureLayout(desc.Format, side, side).Size());
  std::printf("%-22s %10.1f %12.1f %12.1f %8.2fx\n", c.name, double(file.size()) / kMegabyte,
              decoded / kMegabyte, peak / kMegabyte, peak / decoded);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("EGL_PLATFORM", "surfaceless", 0);
  const uint32_t side = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 8192;
  D3DPRESENT_PARAMETERS parameters;
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 64;
  std::unique_ptr<cRenderDevice> device = cRenderDevice::Create(parameters, nullptr);
  if (device == nullptr) {
    std::fprintf(stderr, "no headless GL context\n");
    return 1;
  }
  const cCase cases[] = {
      {"PNG, RGB, one colour", [&] { return WritePng(OneColour(side, 0xFF3080C0u), false); },
       D3DFMT_A8R8G8B8},
      {"JPEG, baseline", [&] { return WriteJpeg(GradientPicture(side, side), 90, false); }, D3DFMT_A8R8G8B8},
      {"JPEG, progressive", [&] { return WriteProgressiveJpeg(GradientPicture(side, side), 90); },
       D3DFMT_A8R8G8B8},
      {"DDS, A8R8G8B8", [&] { return WriteDdsFile(GradientPicture(side, side), D3DFMT_A8R8G8B8); },
       D3DFMT_UNKNOWN},
      {"DDS, DXT5", [&] { return WriteDdsFile(GradientPicture(side, side), D3DFMT_DXT5); }, D3DFMT_UNKNOWN},
  };
  std::printf("%u x %u images; MB; peak growth of the load beside the decoded size (its level)\n", side,
              side);
  std::printf("%-22s %10s %12s %12s %9s\n", "", "file", "decoded", "peak growth", "ratio");
  for (const cCase& c : cases) Measure(*device, c, side);
  return 0;
}
