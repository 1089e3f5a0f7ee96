#include <gtest/gtest.h>

#include "platform/window/PictureFit.h"

// The picture keeps its proportions, centred between bars; points on the window map back onto
// the picture's pixels, and those on a bar onto its nearest edge.
TEST(PictureFitTest, ThePictureKeepsItsProportionsAndPointsMapBack) {
  struct Case {
    const char* name;
    cPoint picture;
    cPoint target;
    cRect shown;
    cPoint point;
    cPoint pixel;
  };
  const Case cases[] = {
      {"same size", {1024, 768}, {1024, 768}, {0, 0, 1024, 768}, {100, 700}, {100, 700}},
      {"nearly the same proportions", {1024, 768}, {921, 690}, {0, 0, 920, 690}, {460, 345}, {512, 384}},
      {"wider window: bars left and right", {1024, 768}, {800, 500}, {67, 0, 733, 500}, {400, 250}, {512, 384}},
      {"taller window: bars above and below", {1024, 768}, {1280, 1024}, {0, 32, 1280, 992}, {640, 32}, {512, 0}},
      {"a point on a bar takes the edge", {1024, 768}, {800, 500}, {67, 0, 733, 500}, {10, 499}, {0, 766}},
      {"past the far edge", {1024, 768}, {1280, 1024}, {0, 32, 1280, 992}, {1279, 1000}, {1023, 767}},
      {"no picture: the point stays", {0, 0}, {800, 600}, {0, 0, 0, 0}, {5, 6}, {5, 6}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const cRect shown = FitPicture(test.picture, test.target);
    EXPECT_EQ(shown.left, test.shown.left);
    EXPECT_EQ(shown.top, test.shown.top);
    EXPECT_EQ(shown.right, test.shown.right);
    EXPECT_EQ(shown.bottom, test.shown.bottom);
    const cPoint pixel = TargetToPicture(test.point, test.picture, test.target);
    EXPECT_EQ(pixel.x, test.pixel.x);
    EXPECT_EQ(pixel.y, test.pixel.y);
  }
}
