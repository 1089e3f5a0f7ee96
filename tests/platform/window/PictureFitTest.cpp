/*
 * Checks FitPicture and TargetToPicture. FitPicture scales a picture to fit a target with its
 * proportions kept, centres it, and returns the rectangle it covers. TargetToPicture maps a point
 * on the target back to a picture pixel, giving coordinates outside the picture for points on the
 * bars.
 */
#include <gtest/gtest.h>

#include "platform/window/PictureFit.h"

// The picture keeps its proportions, centred between bars; points on the window map back onto
// the picture's pixels, and those on a bar lie outside it.
TEST(PictureFitTest, ThePictureKeepsItsProportionsAndPointsMapBack) {
  struct Case {
    const char* name;
    cPoint picture;
    cPoint target;
    cRect shown;
    cPoint point;
    cPoint pixel;
  };
  // For the wider window, the height sets the scale: the picture's width is 1024*500/768 = 666,
  // and its left edge is (800-666)/2 = 67. The point 400 then maps to (400-67)*1024/666 = 512. For
  // x = 66, the value -1.54 becomes -2, so the mapping rounds down rather than towards zero.
  const Case cases[] = {
      {"same size", {1024, 768}, {1024, 768}, {0, 0, 1024, 768}, {100, 700}, {100, 700}},
      {"nearly the same proportions", {1024, 768}, {921, 690}, {0, 0, 920, 690}, {460, 345}, {512, 384}},
      {"wider window: bars left and right", {1024, 768}, {800, 500}, {67, 0, 733, 500}, {400, 250}, {512, 384}},
      {"taller window: bars above and below", {1024, 768}, {1280, 1024}, {0, 32, 1280, 992}, {640, 32}, {512, 0}},
      {"on the left bar", {1024, 768}, {800, 500}, {67, 0, 733, 500}, {10, 499}, {-88, 766}},
      {"one pixel left of the picture", {1024, 768}, {800, 500}, {67, 0, 733, 500}, {66, 250}, {-2, 384}},
      {"the picture's first column", {1024, 768}, {800, 500}, {67, 0, 733, 500}, {67, 250}, {0, 384}},
      {"on the bar above", {1024, 768}, {1280, 1024}, {0, 32, 1280, 992}, {640, 31}, {512, -1}},
      {"on the bar below", {1024, 768}, {1280, 1024}, {0, 32, 1280, 992}, {1279, 1000}, {1023, 774}},
      {"the picture's last row", {1024, 768}, {1280, 1024}, {0, 32, 1280, 992}, {640, 991}, {512, 767}},
      {"no picture: the point stays", {0, 0}, {800, 600}, {0, 0, 0, 0}, {5, 6}, {5, 6}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const cRect shown = FitPicture(test.picture, test.target);
    EXPECT_EQ(shown.left, test.shown.left);
    EXPECT_EQ(shown.top, test.shown.top);
    EXPECT_EQ(shown.right, test.shown.right);
    EXPECT_EQ(shown.bottom, test.shown.bottom);
    // Only the picture and target sizes are passed here, not the rectangle that FitPicture
    // returned.
    const cPoint pixel = TargetToPicture(test.point, test.picture, test.target);
    EXPECT_EQ(pixel.x, test.pixel.x);
    EXPECT_EQ(pixel.y, test.pixel.y);
  }
}
