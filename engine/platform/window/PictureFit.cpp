#include "platform/window/PictureFit.h"

#include <algorithm>
#include <cstdint>

namespace {

int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
  return static_cast<int32_t>(value * numerator / denominator);
}

}  // namespace

cRect FitPicture(cPoint picture, cPoint target) {
  if (picture.x <= 0 || picture.y <= 0 || target.x <= 0 || target.y <= 0) return {};
  // Wider target than picture: full height, bars left and right; else full width.
  if (int64_t(target.x) * picture.y > int64_t(target.y) * picture.x) {
    const int32_t width = Scale(target.y, picture.x, picture.y);
    const int32_t left = (target.x - width) / 2;
    return {left, 0, left + width, target.y};
  }
  const int32_t height = Scale(target.x, picture.y, picture.x);
  const int32_t top = (target.y - height) / 2;
  return {0, top, target.x, top + height};
}

cPoint TargetToPicture(cPoint point, cPoint picture, cPoint target) {
  const cRect shown = FitPicture(picture, target);
  const int32_t width = shown.right - shown.left, height = shown.bottom - shown.top;
  if (width <= 0 || height <= 0) return point;
  const int32_t x = Scale(point.x - shown.left, picture.x, width);
  const int32_t y = Scale(point.y - shown.top, picture.y, height);
  return {std::clamp(x, 0, picture.x - 1), std::clamp(y, 0, picture.y - 1)};
}
