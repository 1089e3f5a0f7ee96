/*
 * Paints into a picture whose rows run from the top, with positions given in world units: column =
 * x - mLeft and row = mTop - y. Each shape hands Paint a world box around itself and a test of a
 * world point. Paint clips that box to the picture and runs the test on each pixel's centre.
 */
#include "cDemoCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fixtures/Lettering.h"

// A width of 200 centred on x 512 gives mLeft 412. A height of 100 centred on y 384 gives mTop
// 434.
cDemoCanvas::cDemoCanvas(uint32_t width, uint32_t height, float centreX, float centreY, uint32_t ground)
    : mPicture{width, height, std::vector<uint32_t>(size_t(width) * height, ground)},
      mLeft(centreX - float(width) / 2),
      mTop(centreY + float(height) / 2) {}

void cDemoCanvas::Paint(float left, float bottom, float right, float top, uint32_t colour,
                        const std::function<bool(float, float)>& inside) {
  // The first row and column are floored and held at 0, and the last ones are ceiled and held
  // inside the picture. A box partly outside paints only what lands inside. A box wholly outside
  // leaves first past last, so nothing is painted.
  const auto firstOf = [](float from) { return std::max(0L, long(std::floor(from))); };
  const long lastColumn = std::min(long(mPicture.width) - 1, long(std::ceil(right - mLeft)));
  const long lastRow = std::min(long(mPicture.height) - 1, long(std::ceil(mTop - bottom)));
  for (long row = firstOf(mTop - top); row <= lastRow; ++row) {
    for (long column = firstOf(left - mLeft); column <= lastColumn; ++column) {
      // Each pixel is tested at its centre. With mLeft 412, column 0 is tested at x 412.5.
      const float x = mLeft + float(column) + 0.5f, y = mTop - float(row) - 0.5f;
      if (inside(x, y)) mPicture.pixels[size_t(row) * mPicture.width + size_t(column)] = colour;
    }
  }
}

void cDemoCanvas::Disc(float x, float y, float radius, uint32_t colour) {
  Paint(x - radius, y - radius, x + radius, y + radius, colour,
        [&](float px, float py) { return std::hypot(px - x, py - y) <= radius; });
}

void cDemoCanvas::Band(float x, float y, float inner, float outer, uint32_t colour) {
  Paint(x - outer, y - outer, x + outer, y + outer, colour, [&](float px, float py) {
    const float distance = std::hypot(px - x, py - y);
    return distance >= inner && distance <= outer;
  });
}

void cDemoCanvas::Box(float x, float y, float width, float height, uint32_t colour) {
  Paint(x - width / 2, y - height / 2, x + width / 2, y + height / 2, colour,
        [&](float px, float py) { return std::abs(px - x) <= width / 2 && std::abs(py - y) <= height / 2; });
}

void cDemoCanvas::Line(float x0, float y0, float x1, float y1, float width, uint32_t colour, bool dashed) {
  constexpr float kDash = 6, kDashPeriod = 10;
  const float dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy), half = width / 2;
  Paint(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
        colour, [&](float px, float py) {
          // t is where the pixel projects onto the segment, clamped to 0 and 1. Distance is then
          // measured to that nearest point, so the line's ends come out round.
          const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (length * length), 0.0f, 1.0f);
          // Dashes are measured along the line from its start. With a period of 10, units 0 to 6
          // of each period paint and units 6 to 10 stay empty.
          if (dashed && std::fmod(t * length, kDashPeriod) >= kDash) return false;
          return std::hypot(px - x0 - t * dx, py - y0 - t * dy) <= half;
        });
}

void cDemoCanvas::Letters(float x, float y, std::string_view text, int scale, uint32_t colour, float anchor) {
  // The anchor moves the start left by that fraction of the text's width. The top-left corner is
  // then rounded to pixel coordinates for DrawLettering.
  const float left = x - float(LetteringWidth(text, scale)) * anchor;
  const float top = y + float(kLetterHeight * scale) / 2;
  DrawLettering(mPicture, int(std::lround(left - mLeft)), int(std::lround(mTop - top)), text, scale, colour);
}
