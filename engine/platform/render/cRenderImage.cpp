/*
 * Provides the image's pixel probe and PNG export. PixelNear compares one pixel channel by channel
 * against an expected colour. WritePng hands the 0xAARRGGBB words to libpng's simplified writer as
 * BGRA bytes.
 */
#include "platform/render/cRenderImage.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/PlatformLog.h"

bool cRenderImage::PixelNear(uint32_t x, uint32_t y, uint32_t expected, int tolerance) const {
  if (x >= mWidth || y >= mHeight) return false;
  uint32_t actual = Pixel(x, y);
  // Walks the four 8-bit channels from the low byte (blue) to the high byte (alpha). For example,
  // actual 0xFF102030 against expected 0xFF10202C differs by 4 in blue, so tolerance 4 passes and
  // 3 fails.
  for (int shift = 0; shift < 32; shift += 8) {
    int difference = int(actual >> shift & 255) - int(expected >> shift & 255);
    if (std::abs(difference) > tolerance) return false;
  }
  return true;
}

bool cRenderImage::WritePng(const std::string& path) const {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A failure to create the folders is only stored in error; it then shows up as a failed write
  // below.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = mWidth;
  image.height = mHeight;
  image.format = PNG_FORMAT_BGRA;  // the bytes of a 0xAARRGGBB word in memory
  // An empty image is refused before libpng is called. A row stride of 0 lets libpng derive the
  // stride from the width.
  if (mPixels.empty() || !png_image_write_to_file(&image, path.c_str(), 0, mPixels.data(), 0, nullptr)) {
    PlatformLog(kPlatformError, "platform\\render\\cRenderImage", 0, "cannot write image %s", path.c_str());
    return false;
  }
  return true;
}
