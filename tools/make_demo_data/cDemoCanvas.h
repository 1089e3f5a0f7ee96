#pragma once
// A picture painted in world units (x right, y up, one pixel a unit) round a world point, for the
// boards whose drawing must land where their scene puts its objects. A shape paints every pixel
// whose centre it covers.

#include <cstdint>
#include <functional>
#include <string_view>

#include "fixtures/ImageFileWriters.h"

class cDemoCanvas {
 public:
  // Filled with the ground, clear unless one is given.
  cDemoCanvas(uint32_t width, uint32_t height, float centreX, float centreY, uint32_t ground = 0);

  const cFixturePicture& Picture() const { return mPicture; }

  void Disc(float x, float y, float radius, uint32_t colour);
  // The band between the two radii round the point.
  void Band(float x, float y, float inner, float outer, uint32_t colour);
  void Box(float x, float y, float width, float height, uint32_t colour);
  // A line of the width from one point to the other; a dashed one paints 6 units of every 10.
  void Line(float x0, float y0, float x1, float y1, float width, uint32_t colour, bool dashed = false);
  // The text in dots of scale x scale, centred on the height of the point; anchor 0 starts it at
  // the point, 0.5 centres it there, 1 ends it there.
  void Letters(float x, float y, std::string_view text, int scale, uint32_t colour, float anchor);

 private:
  // Every pixel of the world box whose centre passes the test.
  void Paint(float left, float bottom, float right, float top, uint32_t colour,
             const std::function<bool(float, float)>& inside);

  cFixturePicture mPicture;
  float mLeft, mTop;
};
