/*
 * Checks the parts of cDirectXTexture that need no graphics device. These are the two-way mapping
 * between the format codes 1 to 11 and D3D formats with their bit counts, the empty default
 * object, and a PVR load that reads but cannot create.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/PvrFileWriter.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/cDirectXTexture.h"
#include "support/DebugCapture.h"

namespace {

TEST(DirectXTextureTest, FormatCodesStandForTheirFormatsAndBitCounts) {
  struct cCase {
    int32_t code;
    D3DFORMAT format;
    int32_t bits;
  };
  // Codes 3, 7, 8 and the three DXT codes report 0 bits; only the fixed-size formats give a count.
  const cCase cases[] = {
      {1, D3DFMT_R8G8B8, 24},   {2, D3DFMT_A8R8G8B8, 32}, {3, D3DFMT_X8R8G8B8, 0}, {4, D3DFMT_R5G6B5, 16},
      {5, D3DFMT_A1R5G5B5, 16}, {6, D3DFMT_A4R4G4B4, 16}, {7, D3DFMT_V8U8, 0},     {8, D3DFMT_YUY2, 0},
      {9, D3DFMT_DXT5, 0},      {10, D3DFMT_DXT3, 0},     {11, D3DFMT_DXT1, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(D3DFormatFromTextureFormat(c.code), c.format);
    EXPECT_EQ(TextureFormatFromD3D(c.format), c.code);
    EXPECT_EQ(TextureFormatBitsPerPixel(c.code), c.bits);
  }
  // Codes outside 1 to 11 map to D3DFMT_UNKNOWN and 0 bits, and unmapped D3D formats map back to
  // 0.
  for (int32_t code : {-1, 0, 12}) {
    EXPECT_EQ(D3DFormatFromTextureFormat(code), D3DFMT_UNKNOWN) << code;
    EXPECT_EQ(TextureFormatBitsPerPixel(code), 0) << code;
  }
  EXPECT_EQ(TextureFormatFromD3D(D3DFMT_UNKNOWN), 0);
  EXPECT_EQ(TextureFormatFromD3D(D3DFMT_D24S8), 0);
}

TEST(DirectXTextureTest, EmptyTextureHasNoPoolNoImageAndTheIdentityMatrix) {
  cDirectXTexture texture;
  EXPECT_EQ(texture.GetTexture(), nullptr);
  EXPECT_EQ(texture.GetPool(), cDirectXTexture::kNoPool);
  EXPECT_EQ(texture.GetImageRect().right, 0);
  EXPECT_EQ(texture.GetFormatCode(), 0);
  EXPECT_EQ(texture.MemorySize(), 0);
  // An empty texture answers a lock with null bits.
  EXPECT_EQ(texture.Lock().bits, nullptr);
  EXPECT_EQ(texture.GetTextureMatrix()._11, 1.0f);
}

// Without a graphics device no texture can be made for a PVR image the reader took.
TEST(DirectXTextureTest, PvrImageWithoutADeviceLogsCreationAndStaysEmpty) {
  const std::vector<uint8_t> file = WritePvr({52, 2, 2, 0x12, std::vector<uint8_t>(16)});
  cMemoryStream stream;
  stream.Write(file.data(), uint32_t(file.size()));
  // Unlike the GL tests, the file starts at position 0.
  stream.Seek(0, cStream::kBegin);
  cDebugCapture capture;
  const cDirectXTexture texture(stream, 0, true);
  EXPECT_EQ(texture.GetTexture(), nullptr);
  EXPECT_EQ(texture.GetPool(), cDirectXTexture::kNoPool);
  EXPECT_NE(capture.Text().find("cDirectXTexture(0): Error: Create texture failed"), std::string::npos) << capture.Text();
  // The reader succeeded, so only the creation failure is logged.
  EXPECT_EQ(capture.Text().find("Loading image failed"), std::string::npos) << capture.Text();
}

}  // namespace
