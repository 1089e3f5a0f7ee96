/*
 * Sizes the window and picks a full-screen display mode. Windowed sizes are shrunk to a share of
 * the screen while keeping the design rectangle's aspect. Full-screen modes are narrowed in turn
 * by width, height, colour depth and refresh rate, and each stage falls back to the largest value
 * present. The back buffer is then turned into a viewport, pillarboxed to 4:3 on wide buffers
 * unless stretching is asked for.
 */
#include "source/directx/VideoModes.h"

#include <algorithm>

namespace {

constexpr float kWindowShare = 0.9f;
constexpr float kPillarboxRatio = 1.5f;
constexpr int32_t kSmallestWindowedWidth = 800;
constexpr int32_t kSmallestWindowedHeight = 600;
constexpr int32_t kWindowMargin = 100;

// The share is a single-precision constant applied in wider arithmetic: 1920 gives 1727, not 1728.
int32_t ShareOf(int32_t size) { return int32_t(double(size) * double(kWindowShare)); }

// Keeps the modes whose key equals the wanted value, or, when none does, those with the largest key.
template <class Key>
std::vector<D3DDISPLAYMODE> KeepWantedOrLargest(const std::vector<D3DDISPLAYMODE>& modes, Key key, uint32_t wanted) {
  uint32_t largest = 0;
  bool found = false;
  for (const D3DDISPLAYMODE& mode : modes) {
    found = found || key(mode) == wanted;
    largest = std::max(largest, key(mode));
  }
  const uint32_t kept = found ? wanted : largest;
  std::vector<D3DDISPLAYMODE> result;
  std::copy_if(modes.begin(), modes.end(), std::back_inserter(result),
               [&](const D3DDISPLAYMODE& mode) { return key(mode) == kept; });
  return result;
}

}  // namespace

// Width is fitted first, then height from the already-shrunk size, since fitting the width can
// leave the height too tall. Screen 1920×1080, mode 1920×1440, design 640×480: width 1727, height
// 1295; then height 971, width 1294. Design bounds are inclusive, hence the +1.
cVideoMode AdjustWindowedMode(cVideoMode mode, int32_t screenWidth, int32_t screenHeight, const cRect& design) {
  const int32_t designWidth = design.right - design.left + 1;
  const int32_t designHeight = design.bottom - design.top + 1;
  if (screenWidth <= 0 || screenHeight <= 0) return mode;
  if (mode.width >= screenWidth) {
    mode.width = ShareOf(screenWidth);
    mode.height = mode.width * designHeight / designWidth;
  }
  if (mode.height >= screenHeight) {
    mode.height = ShareOf(screenHeight);
    mode.width = mode.height * designWidth / designHeight;
  }
  return mode;
}

bool PickDisplayMode(const std::vector<D3DDISPLAYMODE>& modes, const cVideoMode& wanted, D3DDISPLAYMODE& picked) {
  if (modes.empty()) return false;
  std::vector<D3DDISPLAYMODE> kept =
      KeepWantedOrLargest(modes, [](const D3DDISPLAYMODE& m) { return m.Width; }, uint32_t(wanted.width));
  kept = KeepWantedOrLargest(kept, [](const D3DDISPLAYMODE& m) { return m.Height; }, uint32_t(wanted.height));
  kept = KeepWantedOrLargest(kept, [](const D3DDISPLAYMODE& m) { return uint32_t(DisplayModeDepth(m.Format)); },
                             uint32_t(wanted.bitsPerPixel));
  // Wanted 0 keeps modes reporting refresh 0 if any, otherwise the highest rate. Each stage keeps
  // at least one mode of a non-empty list, so front() exists.
  kept = KeepWantedOrLargest(kept, [](const D3DDISPLAYMODE& m) { return m.RefreshRate; }, 0);
  picked = kept.front();
  return true;
}

// Copies only the picked width and height back; the other fields of mode stay as given.
bool ChooseDisplayMode(const std::vector<D3DDISPLAYMODE>& modes, cVideoMode& mode) {
  D3DDISPLAYMODE picked;
  if (!PickDisplayMode(modes, mode, picked)) return false;
  mode.width = int32_t(picked.Width);
  mode.height = int32_t(picked.Height);
  return true;
}

int32_t DisplayModeDepth(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R8G8B8: return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 32;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: return 16;
    default: return 0;
  }
}

D3DFORMAT BackBufferFormat(int32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 16: return D3DFMT_R5G6B5;
    case 24: return D3DFMT_R8G8B8;
    case 32: return D3DFMT_A8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

// Only the right and bottom edges are compared with the work area. Screen 1280×1024, width 1280:
// width becomes 1180 and height 885, which stays since 885 < 1024.
bool WindowFitsWorkArea(const cVideoMode& current, int32_t screenWidth, int32_t screenHeight, const cRect& workArea) {
  if (screenWidth <= kSmallestWindowedWidth || screenHeight <= kSmallestWindowedHeight) return false;
  int32_t width = current.width, height = current.height;
  if (width >= screenWidth) {
    width = screenWidth - kWindowMargin;
    height = (screenWidth - kWindowMargin) * 3 / 4;
  }
  if (height >= screenHeight) {
    height = screenHeight - kWindowMargin;
    width = (screenHeight - kWindowMargin) * 4 / 3;
  }
  return current.x + width <= workArea.right && current.y + height <= workArea.bottom;
}

cPictureArea ComputePictureArea(uint32_t backBufferWidth, uint32_t backBufferHeight, bool stretch) {
  cPictureArea view;
  view.viewport = {0, 0, backBufferWidth, backBufferHeight, 0, 1};
  if (stretch || backBufferHeight == 0 || float(backBufferWidth) / float(backBufferHeight) < kPillarboxRatio) return view;
  // Pillarboxes to a centred 4:3 area: 1920×1080 (ratio 1.78) gives width 1440 at X 240, while
  // 1280×1024 (1.25) keeps the whole buffer.
  const uint32_t width = backBufferHeight * 4 / 3;
  view.viewport.X = (backBufferWidth - width) / 2;
  view.viewport.Width = width;
  view.pillarbox = true;
  return view;
}
