/*
 * Checks that CreateGimTexture turns a parsed GIM image into a managed A8R8G8B8 texture whose
 * sides round up to powers of two, here 100 x 60 to 128 x 64. It also checks that no texture is
 * made without a device. Each test builds its file with WriteGim and reads it with ReadGimImage
 * before asking for a texture.
 */
#include <gtest/gtest.h>

#include "fixtures/GimFileWriter.h"
#include "fixtures/ImageFileWriters.h"
#include "platform/image/GimImage.h"
#include "platform/image/GimPixels.h"
#include "platform/render/RenderGlTestSupport.h"

namespace {

class GimImageGlTest : public cRenderGlTest {};

TEST_F(GimImageGlTest, TextureIsAManagedPowerOfTwoHoldingTheImage) {
  const cFixturePicture picture = GradientPicture(100, 60);
  cGimFile file;
  file.image = {kGim8888, 100, 60, true, 16, 8, 0, PackGimColours(picture.pixels, kGim8888)};
  const std::vector<uint8_t> bytes = WriteGim(file);
  cGimImage image;
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(ReadGimImage(bytes.data(), bytes.size(), width, height, image));

  std::shared_ptr<cTexture> texture = CreateGimTexture(image, device.get());
  ASSERT_NE(texture, nullptr);
  const D3DSURFACE_DESC& desc = texture->GetLevelDesc();
  EXPECT_EQ(desc.Width, 128u);
  EXPECT_EQ(desc.Height, 64u);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);

  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Pitch is in bytes, so dividing by 4 gives the row length in 32-bit texels.
  const auto texel = [&](uint32_t x, uint32_t y) {
    return static_cast<const uint32_t*>(locked.pBits)[size_t(y) * uint32_t(locked.Pitch) / 4 + x];
  };
  struct cCase {
    uint32_t x, y;
    uint32_t expected;
  };
  const auto at = [&](uint32_t x, uint32_t y) { return picture.pixels[size_t(y) * 100 + x]; };
  // Beyond the picture, column 100 repeats column 99 and column 127 repeats column 0; row 60
  // repeats row 59 and row 63 repeats row 0.
  for (const cCase& c : {cCase{0, 0, at(0, 0)}, cCase{99, 59, at(99, 59)}, cCase{37, 21, at(37, 21)},
                         cCase{100, 10, at(99, 10)}, cCase{127, 10, at(0, 10)}, cCase{5, 60, at(5, 59)},
                         cCase{5, 63, at(5, 0)}}) {
    EXPECT_EQ(texel(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
  texture->UnlockRect(0);
}

TEST_F(GimImageGlTest, NoDeviceGivesNoTexture) {
  cGimFile file;
  file.image = {kGim5650, 4, 4, false, 16, 8, 0, std::vector<uint8_t>(32)};
  const std::vector<uint8_t> bytes = WriteGim(file);
  cGimImage image;
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(ReadGimImage(bytes.data(), bytes.size(), width, height, image));
  EXPECT_EQ(CreateGimTexture(image, nullptr), nullptr);
}

}  // namespace
