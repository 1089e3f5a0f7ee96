/*
 * Keeps the picture's proportions with integer arithmetic: FitPicture finds the centred rectangle,
 * FitPictureSize takes its size, and TargetToPicture maps a target point back through that same
 * rectangle, so drawing and clicks agree.
 */
#include "platform/window/PictureFit.h"

#include <cstdint>

namespace {

int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
  return static_cast<int32_t>(value * numerator / denominator);
}

// Rounded towards minus infinity, so a point one pixel left of the picture is -1, not 0.
int32_t ScaleDown(int64_t value, int64_t numerator, int64_t denominator) {
  const int64_t product = value * numerator;
  const int64_t quotient = product / denominator;
  // C++ division truncates towards zero; a negative remainder steps the quotient down once, e.g.
  // product -3 over 2 gives -1 with remainder -1, so -2.
  return static_cast<int32_t>(product % denominator < 0 ? quotient - 1 : quotient);
}

}  // namespace

cRect FitPicture(cPoint picture, cPoint target) {
  if (picture.x <= 0 || picture.y <= 0 || target.x <= 0 || target.y <= 0) return {};
  // Wider target than picture: full height, bars left and right; else full width.
  if (int64_t(target.x) * picture.y > int64_t(target.y) * picture.x) {
    // Picture 4x3 in target 1000x600: 3000 > 2400, so width = 600*4/3 = 800, left = 100, giving
    // {100, 0, 900, 600}.
    const int32_t width = Scale(target.y, picture.x, picture.y);
    const int32_t left = (target.x - width) / 2;
    return {left, 0, left + width, target.y};
  }
  const int32_t height = Scale(target.x, picture.y, picture.x);
  const int32_t top = (target.y - height) / 2;
  return {0, top, target.x, top + height};
}

cPoint FitPictureSize(cPoint picture, cPoint target) {
  const cRect shown = FitPicture(picture, target);
  if (shown.right <= shown.left || shown.bottom <= shown.top) return target;
  return {shown.right - shown.left, shown.bottom - shown.top};
}

cPoint TargetToPicture(cPoint point, cPoint picture, cPoint target) {
  const cRect shown = FitPicture(picture, target);
  const int32_t width = shown.right - shown.left, height = shown.bottom - shown.top;
  if (width <= 0 || height <= 0) return point;
  return {ScaleDown(point.x - shown.left, picture.x, width), ScaleDown(point.y - shown.top, picture.y, height)};
}
