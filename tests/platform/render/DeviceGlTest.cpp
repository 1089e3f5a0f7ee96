/*
 * Checks that a device drawing through GL clears its target and rasterises coloured triangles
 * where expected, by reading the target back and comparing pixels.
 */
#include "RenderGlTestSupport.h"

namespace {

using DeviceGlTest = cRenderGlTest;

TEST_F(DeviceGlTest, ClearToOpaqueBlackReadsBlack) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000u, 1.0f, 0);
  cRenderImage image = ReadBack();
  ASSERT_EQ(image.Width(), kWidth);
  ASSERT_EQ(image.Height(), kHeight);
  // The four corners and one inside pixel are all checked with zero tolerance.
  for (auto [x, y] : {std::pair{0u, 0u}, {kWidth - 1, 0u}, {0u, kHeight - 1}, {kWidth - 1, kHeight - 1}, {31u, 20u}}) {
    ExpectPixel(image, x, y, 0xFF000000u, 0);
  }
}

TEST_F(DeviceGlTest, TriangleColoursLandWhereTheVerticesAre) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  UsePixelSpace();
  // Top-left red, top-right green, bottom-left blue: clockwise on screen.
  Draw({{0, 0, 0.5f, 0xFFFF0000u, 0, 0}, {kWidth, 0, 0.5f, 0xFF00FF00u, 0, 0}, {0, kHeight, 0.5f, 0xFF0000FFu, 0, 0}});
  cRenderImage image = ReadBack();
  ExpectPixel(image, 0, 0, 0xFFFF0000u, 8);
  // The tolerance is wider near the green and blue corners, where the interpolated colour at the
  // pixel centre already mixes in the other vertices.
  ExpectPixel(image, kWidth - 3, 0, 0xFF00FF00u, 16);
  ExpectPixel(image, 0, kHeight - 3, 0xFF0000FFu, 16);
  // The bottom-right pixel lies outside the triangle.
  ExpectPixel(image, kWidth - 1, kHeight - 1, 0xFF000000u, 0);  // the other half stays clear
}

}  // namespace
