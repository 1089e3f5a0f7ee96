/*
 * Tests the display-mode helpers as pure functions on hand-built values, with no device. They
 * cover fitting a windowed size to a screen, narrowing a mode list to one mode, mapping depths to
 * and from Direct3D formats, checking a window against the work area, and centring a 4:3 picture
 * on wide back buffers.
 */
#include <gtest/gtest.h>

#include "source/directx/VideoModes.h"
#include "support/VideoModeFixtures.h"

namespace {

// The proportions kept are this rectangle's 1024 : 768 = 4 : 3, so a 1727-wide window gets 1727 ·
// 768 / 1024 = 1295.25, truncated to 1295.
const cRect kDesign{0, 0, 1024, 768};

TEST(VideoModesTest, WindowedModeKeepsClearOfTheScreenEdgesWithTheDesignProportions) {
  // Each expected size is 0.9 of the limiting screen side, truncated, with the other side taken
  // from 4:3. For example, on a 1000-high screen 900 truncates to 899, and the width becomes 899 ·
  // 4 / 3 = 1198.67, which truncates to 1198.
  struct Case {
    int32_t width, height, screenWidth, screenHeight, expectedWidth, expectedHeight;
  } cases[] = {
      {1024, 768, 1920, 1080, 1024, 768},    // fits: unchanged
      {1920, 1080, 1920, 1440, 1727, 1295},  // the 0.9 share of 1920 truncates to 1727, not 1728
      {1920, 1080, 1920, 1200, 1438, 1079},  // 1727 x 1295 is too high: the height clamp decides
      {2560, 1440, 1920, 1080, 1294, 971},
      {1024, 1024, 1920, 1000, 1198, 899},   // only the height reaches the screen
      {1024, 768, 0, 0, 1024, 768},          // no display: the size is not known
  };
  for (const Case& c : cases) {
    const cVideoMode adjusted = AdjustWindowedMode(WindowedMode(c.width, c.height), c.screenWidth, c.screenHeight, kDesign);
    EXPECT_EQ(adjusted.width, c.expectedWidth) << c.width << " x " << c.height << " on " << c.screenWidth;
    EXPECT_EQ(adjusted.height, c.expectedHeight) << c.width << " x " << c.height << " on " << c.screenWidth;
  }
}

// The aggregate follows D3DDISPLAYMODE's field order Width, Height, RefreshRate, Format, which is
// why refresh comes before format here.
D3DDISPLAYMODE Mode(uint32_t width, uint32_t height, D3DFORMAT format, uint32_t refresh) {
  return {width, height, refresh, format};
}

cVideoMode Wanted(int32_t width, int32_t height, int32_t bpp) {
  cVideoMode mode;
  mode.width = width, mode.height = height, mode.bitsPerPixel = bpp;
  return mode;
}

TEST(VideoModesTest, PickNarrowsByWidthHeightDepthAndRefreshInThatOrder) {
  // For 1600 x 900 at 32 bits the pick runs like this: no mode is 1600 wide, so the widest, 1920,
  // is taken. No 1920 mode is 900 high, so the tallest, 1200, is taken. Neither 1920 x 1200 mode
  // is 32 bits, so the deepest, R8G8B8 at 24, is taken, with its only rate of 50.
  const std::vector<D3DDISPLAYMODE> modes = {
      Mode(800, 600, D3DFMT_R5G6B5, 60),     Mode(1024, 768, D3DFMT_R5G6B5, 0),
      Mode(1024, 768, D3DFMT_X8R8G8B8, 75),  Mode(1024, 768, D3DFMT_X8R8G8B8, 0),
      Mode(1280, 720, D3DFMT_X8R8G8B8, 60),  Mode(1280, 720, D3DFMT_X8R8G8B8, 75),
      Mode(1280, 1024, D3DFMT_X8R8G8B8, 60), Mode(1920, 1080, D3DFMT_X8R8G8B8, 60),
      Mode(1920, 1200, D3DFMT_R5G6B5, 60),   Mode(1920, 1200, D3DFMT_R8G8B8, 50),
  };
  struct Case {
    cVideoMode wanted;
    D3DDISPLAYMODE expected;
  } cases[] = {
      {Wanted(1024, 768, 32), Mode(1024, 768, D3DFMT_X8R8G8B8, 0)},  // refresh 0 preferred over 75
      {Wanted(1024, 768, 16), Mode(1024, 768, D3DFMT_R5G6B5, 0)},
      {Wanted(1280, 720, 32), Mode(1280, 720, D3DFMT_X8R8G8B8, 75)},  // no 0: the highest rate
      {Wanted(1280, 900, 32), Mode(1280, 1024, D3DFMT_X8R8G8B8, 60)},  // height missing: the tallest of that width
      {Wanted(1600, 900, 32), Mode(1920, 1200, D3DFMT_R8G8B8, 50)},    // width missing: the widest; depth 32
                                                                         // missing: the deepest (24)
      {Wanted(1920, 1200, 15), Mode(1920, 1200, D3DFMT_R8G8B8, 50)},
  };
  for (const Case& c : cases) {
    D3DDISPLAYMODE picked;
    // picked is declared without a value, so its fields are compared only after a successful pick.
    ASSERT_TRUE(PickDisplayMode(modes, c.wanted, picked));
    EXPECT_EQ(picked.Width, c.expected.Width) << c.wanted.width << " x " << c.wanted.height << " @" << c.wanted.bitsPerPixel;
    EXPECT_EQ(picked.Height, c.expected.Height) << c.wanted.width << " x " << c.wanted.height;
    EXPECT_EQ(picked.Format, c.expected.Format) << c.wanted.width << " x " << c.wanted.height;
    EXPECT_EQ(picked.RefreshRate, c.expected.RefreshRate) << c.wanted.width << " x " << c.wanted.height;
  }
}

// The picked 1920 x 1080 mode is 16-bit, yet the wanted 32 stays, because only width and height
// are written back into the request.
TEST(VideoModesTest, ChooseModeWritesThePickedSizeAndKeepsTheDepth) {
  cVideoMode mode = Wanted(1600, 900, 32);
  ASSERT_TRUE(ChooseDisplayMode({Mode(1024, 768, D3DFMT_X8R8G8B8, 0), Mode(1920, 1080, D3DFMT_R5G6B5, 0)}, mode));
  EXPECT_EQ(mode.width, 1920);
  EXPECT_EQ(mode.height, 1080);
  EXPECT_EQ(mode.bitsPerPixel, 32);
}

TEST(VideoModesTest, EmptyModeListKeepsTheWantedSize) {
  cVideoMode mode = Wanted(1280, 720, 32);
  EXPECT_FALSE(ChooseDisplayMode({}, mode));
  EXPECT_EQ(mode.width, 1280);
  EXPECT_EQ(mode.height, 720);
}

TEST(VideoModesTest, DepthsAndBackBufferFormats) {
  // A 32-bit request maps to the alpha format A8R8G8B8, not X8R8G8B8. Any depth other than 16, 24
  // or 32 gives D3DFMT_UNKNOWN.
  const std::pair<int32_t, D3DFORMAT> backBuffer[] = {
      {16, D3DFMT_R5G6B5}, {24, D3DFMT_R8G8B8}, {32, D3DFMT_A8R8G8B8}, {15, D3DFMT_UNKNOWN}, {0, D3DFMT_UNKNOWN}, {-32, D3DFMT_UNKNOWN}};
  for (const auto& [bpp, format] : backBuffer) EXPECT_EQ(BackBufferFormat(bpp), format) << bpp;
  // Every 16-bit layout counts as 16, with or without alpha, and a compressed or unknown format
  // counts as 0.
  const std::pair<D3DFORMAT, int32_t> depths[] = {
      {D3DFMT_R8G8B8, 24},   {D3DFMT_A8R8G8B8, 32}, {D3DFMT_X8R8G8B8, 32}, {D3DFMT_R5G6B5, 16}, {D3DFMT_X1R5G5B5, 16},
      {D3DFMT_A1R5G5B5, 16}, {D3DFMT_A4R4G4B4, 16}, {D3DFMT_X4R4G4B4, 16}, {D3DFMT_DXT1, 0},    {D3DFMT_UNKNOWN, 0}};
  for (const auto& [format, depth] : depths) EXPECT_EQ(DisplayModeDepth(format), depth) << format;
}

// 801 x 600 still fails, so both sides must exceed 800 x 600. The window must also end inside the
// work area: 272 + 768 = 1040 just fits, and 300 + 768 = 1068 passes the 1040 bottom.
TEST(VideoModesTest, WindowFitsTheWorkAreaOnlyOnScreensLargerThan800By600) {
  struct Case {
    cVideoMode mode;
    int32_t screenWidth, screenHeight;
    cRect workArea;
    bool fits;
  } cases[] = {
      {WindowedMode(640, 480), 800, 600, {0, 0, 800, 600}, false},
      {WindowedMode(640, 480), 801, 600, {0, 0, 801, 600}, false},
      {WindowedMode(1024, 768), 1920, 1080, {0, 0, 1920, 1040}, true},
      {WindowedMode(1024, 768, 100, 300), 1920, 1080, {0, 0, 1920, 1040}, false},  // 300 + 768 passes the task bar
      {WindowedMode(1024, 768, 100, 272), 1920, 1080, {0, 0, 1920, 1040}, true},
      {WindowedMode(1280, 1024), 1280, 1024, {0, 0, 1280, 984}, true},  // shrunk to 1180 x 885
      {WindowedMode(1280, 1024, 400, 0), 1280, 1024, {0, 0, 1280, 984}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowFitsWorkArea(c.mode, c.screenWidth, c.screenHeight, c.workArea), c.fits)
        << c.mode.x << "," << c.mode.y << " " << c.mode.width << " x " << c.mode.height << " on " << c.screenWidth;
  }
}

// Pillarboxing begins at a width-to-height ratio of 1.5. For 1280 x 720 the viewport is 720 · 4 /
// 3 = 960 wide at (1280 − 960) / 2 = 160, and 1200 x 800 gives 1066 at 67, while stretching or a
// ratio below 1.5 keeps the whole buffer.
TEST(VideoModesTest, PillarboxCentresA43PictureOnWideBuffersWithoutStretch) {
  struct Case {
    uint32_t width, height;
    bool stretch;
    uint32_t x, viewWidth;
    bool pillarbox;
  } cases[] = {
      {1280, 720, false, 160, 960, true},
      {1280, 720, true, 0, 1280, false},
      {1024, 768, false, 0, 1024, false},
      {1200, 800, false, 67, 1066, true},  // exactly 1.5
      {1199, 800, false, 0, 1199, false},
  };
  for (const Case& c : cases) {
    const cPictureArea view = ComputePictureArea(c.width, c.height, c.stretch);
    EXPECT_EQ(view.pillarbox, c.pillarbox) << c.width << " x " << c.height;
    EXPECT_EQ(view.viewport.X, c.x) << c.width << " x " << c.height;
    EXPECT_EQ(view.viewport.Y, 0u);
    EXPECT_EQ(view.viewport.Width, c.viewWidth) << c.width << " x " << c.height;
    EXPECT_EQ(view.viewport.Height, c.height);
  }
}

}  // namespace
