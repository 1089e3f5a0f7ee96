#include "source/directx/mesh/FrameGrid.h"

#include <algorithm>
#include <cmath>

int32_t FrameAtFraction(float first, float last, float fraction, uint32_t frameCount) {
  const double frame = std::floor(double{first} + (double{last} - double{first}) * double{fraction} + 0.5);
  const double highest = frameCount > 0 ? double(frameCount - 1) : 0.0;
  // A frame outside the grid, or no number at all, would not convert to an int.
  if (!(frame >= 0.0)) return 0;
  return static_cast<int32_t>(std::min(frame, std::min(highest, double(INT32_MAX))));
}

D3DXVECTOR2 FrameCellOffset(const GSceneFrameGrid& grid, int32_t frame) {
  const auto columns = static_cast<int64_t>(std::max<uint32_t>(grid.columns, 1));
  const int64_t n = std::max<int32_t>(frame, 0);
  return {static_cast<float>(n % columns) * grid.cellWidth, static_cast<float>(n / columns) * grid.cellHeight};
}
