/*
 * Tests the GIM pixel helpers and the GIM file reader without a device. The first tests feed
 * GimColour, GimIndex, DecodeGimBlock and UnswizzleGim hand-made bytes. The rest build whole files
 * with WriteGim, parse them with ReadGimImage and decode them with DecodeGimImage into a zeroed
 * level of TextureWidth by TextureHeight texels at four bytes each. Texels are then read back with
 * TexelAt. GimDamageTest keeps one valid indexed file plus the byte offsets WriteGim reports, so
 * each case can overwrite one header field and check that the reader refuses the result, and
 * whether it logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/GimFileWriter.h"
#include "fixtures/ImageFileWriters.h"
#include "platform/image/GimImage.h"
#include "platform/image/GimPixels.h"
#include "support/DebugCapture.h"

namespace {

// Colours every 16-bit layout keeps exactly.
const std::vector<uint32_t> kCorners = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFF00u};
// And with alpha where the layout has it.
const std::vector<uint32_t> kCornersWithAlpha = {0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu, 0x00FFFFFFu, 0xFF000000u, 0x00FFFF00u};

// Reads four bytes little-endian, so the byte at the lowest address lands in the low eight bits;
// pitch is in bytes.
uint32_t TexelAt(const std::vector<uint8_t>& level, uint32_t pitch, uint32_t x, uint32_t y) {
  const size_t at = size_t(y) * pitch + size_t(x) * 4;
  return uint32_t(level[at]) | uint32_t(level[at + 1]) << 8 | uint32_t(level[at + 2]) << 16 |
         uint32_t(level[at + 3]) << 24;
}

// Reads the file and decodes it into a zeroed level of the texture's size.
std::vector<uint8_t> DecodeFile(const std::vector<uint8_t>& file, cGimImage& image) {
  // The width and height reported by the read must match the image's own, which can be smaller
  // than the texture's power-of-two sides.
  uint32_t width = 0, height = 0;
  EXPECT_TRUE(ReadGimImage(file.data(), file.size(), width, height, image));
  EXPECT_EQ(width, image.Width());
  EXPECT_EQ(height, image.Height());
  std::vector<uint8_t> level(size_t(image.TextureWidth()) * image.TextureHeight() * 4);
  // Skipped when the texture has no texels, so nothing is decoded into an empty level.
  if (!level.empty()) DecodeGimImage(image, level.data(), image.TextureWidth() * 4);
  return level;
}

// The picture's texels at the top left of the level.
void ExpectPicture(const std::vector<uint8_t>& level, const cGimImage& image, const std::vector<uint32_t>& picture,
                   uint32_t width) {
  // Walks the picture row by row at the given width; for example, index 4 at width 3 is texel (1,
  // 1). ASSERT stops at the first wrong texel, so one fault does not flood the log.
  for (size_t i = 0; i < picture.size(); ++i) {
    const uint32_t x = uint32_t(i % width), y = uint32_t(i / width);
    ASSERT_EQ(TexelAt(level, image.TextureWidth() * 4, x, y), picture[i]) << std::hex << "texel " << std::dec << x
                                                                           << ", " << y;
  }
}

// Each channel widens by shifting left and copying its top bits into the gap. 5-bit red 0x10 gives
// 0x10 << 3 | 0x10 >> 2 = 0x84, and 6-bit green 0x20 gives 0x80 | 0x02 = 0x82. The 5-6-5 format,
// and 5-5-5-1 with its alpha bit set, read alpha 0xFF.
TEST(GimPixelsTest, ColoursWidenByRepeatingTheirHighBits) {
  struct cCase {
    const char* name;
    uint32_t format;
    std::vector<uint8_t> pixel;
    uint32_t colour;
  };
  const cCase cases[] = {
      // red 0x10, green 0x20, blue 0x01
      {"5-6-5", kGim5650, {0x10, 0x0C}, 0xFF848208u},
      // red 31, green 16, blue 1, alpha set / clear
      {"5-5-5-1 opaque", kGim5551, {0x1F, 0x86}, 0xFFFF8408u},
      {"5-5-5-1 transparent", kGim5551, {0x1F, 0x06}, 0x00FF8408u},
      // red 1, green 2, blue 3, alpha 4
      {"4-4-4-4", kGim4444, {0x21, 0x43}, 0x44112233u},
      {"8-8-8-8 bytes red, green, blue, alpha", kGim8888, {0x11, 0x22, 0x33, 0x44}, 0x44112233u},
  };
  for (const cCase& c : cases) EXPECT_EQ(GimColour(c.format, c.pixel.data()), c.colour) << c.name;
}

// 4-bit indices take the low nibble of a byte first, so x 0 and x 1 read 1 and 2 from 0x21, and x
// 3 reads 4 from 0x43. Wider indices are little-endian: the 16-bit index at x 1 reads bytes 0x02,
// 0x01 as 0x0102.
TEST(GimPixelsTest, IndicesAreReadLowNibbleFirst) {
  const uint8_t row[] = {0x21, 0x43, 0x02, 0x01, 0, 0, 0, 0};
  struct cCase {
    uint32_t format, x, index;
  };
  for (const cCase& c : {cCase{kGimIndex4, 0, 1}, cCase{kGimIndex4, 1, 2}, cCase{kGimIndex4, 3, 4},
                         cCase{kGimIndex8, 1, 0x43}, cCase{kGimIndex16, 1, 0x0102}, cCase{kGimIndex32, 0, 0x01024321}}) {
    EXPECT_EQ(GimIndex(c.format, row, c.x), c.index) << c.format << " at " << c.x;
  }
}

TEST(GimPixelsTest, BlocksKeepTheirColourHalfFirst) {
  struct cCase {
    const char* name;
    uint32_t format;
    std::vector<uint8_t> block;  // indices, colour 0, colour 1, then the alpha half
    uint32_t texel;
    uint32_t colour;
  };
  const std::vector<uint8_t> redOverBlue = {0, 0, 0, 0x80, 0x00, 0xF8, 0x1F, 0x00};
  const std::vector<uint8_t> redEqualsRed = {0x00, 0, 0, 0xE0, 0x00, 0xF8, 0x00, 0xF8};
  const std::vector<uint8_t> blueUnderRed = {0x00, 0, 0, 0x80, 0x1F, 0x00, 0x00, 0xF8};
  // Appends the alpha half after the colour half, the order the DXT3 and DXT5 blocks are handed
  // over in.
  const auto with = [](std::vector<uint8_t> colour, std::vector<uint8_t> alpha) {
    colour.insert(colour.end(), alpha.begin(), alpha.end());
    return colour;
  };
  // DXT5 alpha indices: texel 0 step 2, texel 1 step 7, texel 2 step 6, the rest step 0.
  const std::vector<uint8_t> alphaSteps = {0xBA, 0x01, 0, 0, 0, 0};
  // With colour 0 red above colour 1 blue, texel 15's index 2 weighs colour 0 twice: red (2 x 255)
  // / 3 = 0xAA and blue 255 / 3 = 0x55. Equal colours put DXT1 into its three-colour mode with
  // transparent black. For DXT3 with colour 0 below colour 1, index 2 is the mean, 255 / 2 = 0x7F.
  // DXT3 alpha nibbles widen like 4-bit colour, so 8 becomes 0x88 and 3 becomes 0x33.
  const cCase cases[] = {
      {"DXT1 four colours", kGimDxt1, redOverBlue, 0, 0xFFFF0000u},
      {"DXT1 two thirds of colour 0", kGimDxt1, redOverBlue, 15, 0xFFAA0055u},
      {"DXT1 equal colours: index 2 is their mean", kGimDxt1, redEqualsRed, 14, 0xFFFF0000u},
      {"DXT1 equal colours: index 3 is transparent black", kGimDxt1, redEqualsRed, 15, 0x00000000u},
      {"DXT3 with colour 0 below colour 1 takes the mean", kGimDxt3,
       with(blueUnderRed, {0, 0, 0, 0, 0, 0, 0, 0xF0}), 15, 0xFF7F007Fu},
      {"DXT3 alpha nibbles, leftmost lowest", kGimDxt3, with(redOverBlue, {0x08, 0, 0, 0, 0, 0, 0, 0x30}), 0,
       0x88FF0000u},
      {"DXT3 alpha of the last texel", kGimDxt3, with(redOverBlue, {0x08, 0, 0, 0, 0, 0, 0, 0x30}), 15, 0x33AA0055u},
      // alpha 0 = 10 above alpha 1 = 0: step 2 = (6 x 10 + 3) / 7 = 9, where truncation gives 8
      {"DXT5 steps round to nearest", kGimDxt5, with(redOverBlue, with(alphaSteps, {10, 0})), 0, 0x09FF0000u},
      {"DXT5 last step", kGimDxt5, with(redOverBlue, with(alphaSteps, {10, 0})), 1, 0x01FF0000u},
      // alpha 0 = 0 not above alpha 1 = 3: step 2 = (3 + 2) / 5 = 1, step 6 = 0, step 7 = 255
      {"DXT5 five steps round to nearest", kGimDxt5, with(redOverBlue, with(alphaSteps, {0, 3})), 0, 0x01FF0000u},
      {"DXT5 five steps end in opaque", kGimDxt5, with(redOverBlue, with(alphaSteps, {0, 3})), 1, 0xFFFF0000u},
      {"DXT5 five steps then transparent", kGimDxt5, with(redOverBlue, with(alphaSteps, {0, 3})), 2, 0x00FF0000u},
  };
  for (const cCase& c : cases) {
    uint32_t texels[16];
    // Decodes all 16 texels of one 4 x 4 block; each case picks one by its row-order index.
    DecodeGimBlock(c.format, c.block.data(), texels);
    EXPECT_EQ(texels[c.texel], c.colour) << std::hex << c.name << ": " << texels[c.texel];
  }
}

// Each swizzled block is 16 bytes wide and 8 rows high and is stored as eight consecutive 16-byte
// runs. So (16, 0) is the first row of block 1, run 8, and (16, 9) is row 1 of block 3, run 24 + 1
// = 25.
TEST(GimPixelsTest, SwizzledBlocksAre16BytesBy8Rows) {
  // Two blocks across, two rows of blocks; every source byte holds the number of its 16-byte run.
  constexpr uint32_t kStride = 32, kRows = 16;
  std::vector<uint8_t> source(kStride * kRows);
  // Tags every byte with the number of its 16-byte run, so where each run ends up can be read
  // back.
  for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i / 16);
  std::vector<uint8_t> rows(source.size(), 0xEE);
  UnswizzleGim(source.data(), source.size(), kStride, kRows, rows.data());
  struct cCase {
    uint32_t x, y, run;
  };
  for (const cCase& c : {cCase{0, 0, 0}, cCase{15, 0, 0}, cCase{16, 0, 8}, cCase{0, 1, 1}, cCase{31, 7, 15},
                         cCase{0, 8, 16}, cCase{16, 9, 25}, cCase{31, 15, 31}}) {
    EXPECT_EQ(rows[c.y * kStride + c.x], c.run) << c.x << ", " << c.y;
  }
  std::vector<uint8_t> cut(rows.size(), 0xEE);
  // Only 256 bytes, the first row of blocks, are offered, so rows 8 onward keep the 0xEE fill.
  UnswizzleGim(source.data(), 256, kStride, kRows, cut.data());
  EXPECT_EQ(cut[8 * kStride], 0xEE) << "runs past the source are left alone";
}

TEST(GimImageTest, EveryFormatDecodes) {
  // Indices into a palette of 16 whose used entries are the corners.
  const std::vector<uint32_t> indices = {0, 1, 2, 3, 15, 7};
  // Unused entries hold grey, so an index read from the wrong bits shows as 0xFF808080 instead of
  // a corner.
  std::vector<uint32_t> palette(16, 0xFF808080u);
  for (size_t i = 0; i < indices.size(); ++i) palette[indices[i]] = kCornersWithAlpha[i];
  // Two DXT blocks side by side: red over blue with texel 0 index 1, then equal reds.
  const std::vector<uint8_t> dxt1 = {1, 0, 0, 0, 0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xF8, 0x00, 0xF8};

  struct cCase {
    const char* name;
    uint16_t format;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> expected;  // 3 x 2
    bool palette;
  };
  // The 5-6-5 case expects kCorners because a format without alpha reads every texel opaque. The
  // 16- and 32-bit index cases set bits above the low eight that must be ignored; for example,
  // 0x201 reads as entry 1.
  const cCase cases[] = {
      {"5-6-5", kGim5650, PackGimColours(kCornersWithAlpha, kGim5650), kCorners, false},
      {"5-5-5-1", kGim5551, PackGimColours(kCornersWithAlpha, kGim5551), kCornersWithAlpha, false},
      {"4-4-4-4", kGim4444, PackGimColours(kCornersWithAlpha, kGim4444), kCornersWithAlpha, false},
      {"8-8-8-8", kGim8888, PackGimColours({0x01020304u, 0x05060708u, 0x090A0B0Cu, 0x11223344u, 0, 0xFFFFFFFFu}, kGim8888),
       {0x01020304u, 0x05060708u, 0x090A0B0Cu, 0x11223344u, 0, 0xFFFFFFFFu}, false},
      {"4-bit indices", kGimIndex4, PackGimIndices(indices, kGimIndex4, 3), kCornersWithAlpha, true},
      {"8-bit indices", kGimIndex8, PackGimIndices(indices, kGimIndex8, 3), kCornersWithAlpha, true},
      {"16-bit indices use their low 8 bits", kGimIndex16,
       PackGimIndices({0x100, 0x201, 0xFF02, 3, 15, 7}, kGimIndex16, 3), kCornersWithAlpha, true},
      {"32-bit indices use their low 8 bits", kGimIndex32,
       PackGimIndices({0x10000, 1, 2, 0x12345603, 15, 7}, kGimIndex32, 3), kCornersWithAlpha, true},
      {"DXT1 blocks, clipped at the edge", kGimDxt1, std::vector<uint8_t>(dxt1.begin(), dxt1.begin() + 8),
       {0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}, false},
  };
  // Every case runs both plain and swizzled, except the block formats, which are only read
  // unswizzled.
  for (bool swizzled : {false, true}) {
    for (const cCase& c : cases) {
      if (swizzled && IsGimBlockFormat(c.format)) continue;
      SCOPED_TRACE(testing::Message() << c.name << (swizzled ? ", swizzled" : ""));
      cGimFile file;
      file.image = {c.format, 3, 2, swizzled, 16, 8, 0, c.pixels};
      // Only indexed cases get a palette: 16 entries stored as 8-8-8-8.
      if (c.palette) file.palette = cGimData{kGim8888, 16, 1, false, 16, 8, 0, PackGimColours(palette, kGim8888)};
      cGimImage image;
      const std::vector<uint8_t> level = DecodeFile(WriteGim(file), image);
      ExpectPicture(level, image, c.expected, 3);
    }
  }
  // The second DXT1 block: colour 0 = colour 1 and every index 3.
  cGimFile wide;
  // Two DXT1 blocks across make an 8 x 4 image whose level is 8 texels, or 32 bytes, wide. The
  // second block's texels (4, 0) and (7, 3) must read transparent black.
  wide.image = {kGimDxt1, 8, 4, false, 16, 8, 0, dxt1};
  cGimImage image;
  const std::vector<uint8_t> level = DecodeFile(WriteGim(wide), image);
  EXPECT_EQ(TexelAt(level, 32, 4, 0), 0u);
  EXPECT_EQ(TexelAt(level, 32, 7, 3), 0u);
}

// A 2-entry palette leaves indices 2 and 255 out of range, and they read 0. With the palette
// removed every index reads 0; the same cGimImage is reused for that second read.
TEST(GimImageTest, PalettesOfFewerEntriesReadTransparentBlack) {
  cGimFile file;
  file.image = {kGimIndex8, 4, 1, false, 16, 8, 0, PackGimIndices({0, 1, 2, 255}, kGimIndex8, 4)};
  file.palette = cGimData{kGim5650, 2, 1, false, 16, 8, 0, PackGimColours({0xFFFF0000u, 0xFF0000FFu}, kGim5650)};
  cGimImage image;
  const std::vector<uint8_t> level = DecodeFile(WriteGim(file), image);
  EXPECT_EQ(image.PaletteEntries(), 2u);
  ExpectPicture(level, image, {0xFFFF0000u, 0xFF0000FFu, 0, 0}, 4);

  file.palette.reset();
  const std::vector<uint8_t> noPalette = DecodeFile(WriteGim(file), image);
  ExpectPicture(noPalette, image, {0, 0, 0, 0}, 4);
}

// Past the 100 x 60 picture, the first column and row copy the last ones, and the texture's last
// column and row copy the first ones. All other padding stays 0, as column 101 and row 61 show.
TEST(GimImageTest, TexturesArePowersOfTwoWithFilledEdges) {
  constexpr uint32_t kWidth = 100, kHeight = 60;
  const cFixturePicture picture = GradientPicture(kWidth, kHeight);
  cGimFile file;
  file.image = {kGim8888, kWidth, kHeight, false, 16, 8, 0, PackGimColours(picture.pixels, kGim8888)};
  cGimImage image;
  const std::vector<uint8_t> level = DecodeFile(WriteGim(file), image);
  ASSERT_EQ(image.TextureWidth(), 128u);
  ASSERT_EQ(image.TextureHeight(), 64u);
  const uint32_t pitch = 128 * 4;
  const auto texel = [&](uint32_t x, uint32_t y) { return TexelAt(level, pitch, x, y); };
  ExpectPicture(level, image, picture.pixels, kWidth);
  for (uint32_t y = 0; y < kHeight; ++y) {
    ASSERT_EQ(texel(100, y), texel(99, y)) << "row " << y;
    ASSERT_EQ(texel(127, y), texel(0, y)) << "row " << y;
    ASSERT_EQ(texel(101, y), 0u) << "row " << y;
  }
  for (uint32_t x = 0; x < 128; ++x) {
    ASSERT_EQ(texel(x, 60), texel(x, 59)) << "column " << x;
    ASSERT_EQ(texel(x, 63), texel(x, 0)) << "column " << x;
    ASSERT_EQ(texel(x, 61), 0u) << "column " << x;
  }
}

// A small indexed file with a palette, and ways to damage it.
class GimDamageTest : public testing::Test {
 protected:
  // Builds an 8 x 4 image whose 32 index bytes are all 1, with a 16-entry 8-8-8-8 palette of 0x40
  // bytes. WriteGim fills layout with the offsets of each block and data header, so cases can
  // patch fields in place.
  void SetUp() override {
    cGimFile file;
    file.image = {kGimIndex8, 8, 4, false, 16, 8, 0, std::vector<uint8_t>(32, 1)};
    file.palette = cGimData{kGim8888, 16, 1, false, 16, 8, 0, std::vector<uint8_t>(64, 0x40)};
    good = WriteGim(file, &layout);
  }

  // Writes the low byte first; Put32 is two Put16 calls, low half first.
  static void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
  }
  static void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    Put16(bytes, at, value);
    Put16(bytes, at + 2, value >> 16);
  }

  std::vector<uint8_t> good;
  cGimFileLayout layout;
};

TEST_F(GimDamageTest, DamagedFilesAreRefused) {
  using L = cGimFileLayout;
  // Takes the image block to end where the palette block starts and its data to begin after a
  // 16-byte block header, so the cases can aim offsets just inside or outside these sizes.
  const uint32_t imageBlockSize = uint32_t(layout.paletteBlock - layout.imageBlock);
  const uint32_t imageDataSize = imageBlockSize - 16;
  struct cCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    bool logged;
  };
  // Each case damages one field of a fresh copy. logged is false only for the changed signature
  // and the file cut to 31 bytes, which must be refused without a GIM message.
  const cCase cases[] = {
      {"another signature", [](auto& f) { f[3] = 'X'; }, false},
      {"shorter than a root block", [](auto& f) { f.resize(31); }, false},
      {"root block past the file", [&](auto& f) { Put32(f, layout.rootBlock + L::kBlockSizeAt, uint32_t(f.size())); }, true},
      {"picture block of size 0", [&](auto& f) { Put32(f, layout.pictureBlock + L::kBlockSizeAt, 0); }, true},
      {"image block of size 0", [&](auto& f) { Put32(f, layout.imageBlock + L::kBlockSizeAt, 0); }, true},
      {"palette block of size 0", [&](auto& f) { Put32(f, layout.paletteBlock + L::kBlockSizeAt, 0); }, true},
      {"image block past the picture",
       [&](auto& f) { Put32(f, layout.imageBlock + L::kBlockSizeAt, 0x7FFFFFF0); }, true},
      {"child offset past the block",
       [&](auto& f) { Put32(f, layout.pictureBlock + L::kChildOffsetAt, 0x10000000); }, true},
      {"data offset past the child offset",
       [&](auto& f) {
         Put32(f, layout.imageBlock + L::kChildOffsetAt, 32);
         Put32(f, layout.imageBlock + L::kDataOffsetAt, 48);
       },
       true},
      {"data offset past the block",
       [&](auto& f) { Put32(f, layout.imageBlock + L::kDataOffsetAt, imageBlockSize + 1); }, true},
      {"data offset inside the header", [&](auto& f) { Put32(f, layout.imageBlock + L::kDataOffsetAt, 4); }, true},
      {"image child offset past the block",
       [&](auto& f) { Put32(f, layout.imageBlock + L::kChildOffsetAt, imageBlockSize + 1); }, true},
      {"no image block", [&](auto& f) { Put16(f, layout.imageBlock, 7); }, true},
      {"no picture block", [&](auto& f) { Put16(f, layout.pictureBlock, 7); }, true},
      {"unknown pixel format", [&](auto& f) { Put16(f, layout.imageData + L::kFormatAt, 11); }, true},
      {"bits per pixel not the format's", [&](auto& f) { Put16(f, layout.imageData + L::kBitsAt, 4); }, true},
      {"zero width", [&](auto& f) { Put16(f, layout.imageData + L::kWidthAt, 0); }, true},
      {"pitch alignment 0", [&](auto& f) { Put16(f, layout.imageData + L::kPitchAlignmentAt, 0); }, true},
      {"swizzled with height alignment 0",
       [&](auto& f) {
         Put16(f, layout.imageData + L::kOrderAt, 1);
         Put16(f, layout.imageData + L::kHeightAlignmentAt, 0);
       },
       true},
      {"pixels one row short", [&](auto& f) { Put16(f, layout.imageData + L::kHeightAt, 5); }, true},
      {"swizzled height padding past the data",
       [&](auto& f) { Put16(f, layout.imageData + L::kOrderAt, 1); }, true},
      {"huge size", [&](auto& f) { Put16(f, layout.imageData + L::kWidthAt, 0xFFFF); }, true},
      {"level table past the data",
       [&](auto& f) { Put32(f, layout.imageData + L::kTableOffsetAt, imageDataSize - 2); }, true},
      {"empty level table", [&](auto& f) { Put16(f, layout.imageData + L::kLevelCountAt, 0); }, true},
      {"level table longer than the data",
       [&](auto& f) { Put16(f, layout.imageData + L::kFrameCountAt, 0xFFFF); }, true},
      {"table entry past the data", [&](auto& f) { Put32(f, layout.imageData + L::kTableAt, imageDataSize); }, true},
      {"table entry too near the end",
       [&](auto& f) { Put32(f, layout.imageData + L::kTableAt, imageDataSize - 16); }, true},
      {"palette in an index format", [&](auto& f) { Put16(f, layout.paletteData + L::kFormatAt, kGimIndex8); }, true},
      {"palette entries past the data", [&](auto& f) { Put16(f, layout.paletteData + L::kWidthAt, 17); }, true},
  };
  cGimImage image;
  uint32_t width = 0, height = 0;
  // The undamaged file must read, so each later refusal comes from its one change.
  ASSERT_TRUE(ReadGimImage(good.data(), good.size(), width, height, image));
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = good;
    c.damage(file);
    cDebugCapture log;
    EXPECT_FALSE(ReadGimImage(file.data(), file.size(), width, height, image));
    // The log must mention GIM exactly when the case says it is logged.
    EXPECT_EQ(log.Text().find("GIM") != std::string::npos, c.logged) << log.Text();
  }
}

// Writing 4 into the palette block's type turns it into a second image block. Only the first image
// block is used, so the palette is lost.
TEST_F(GimDamageTest, LaterBlocksOfTheSameTypeAndOtherTypesAreSkipped) {
  // The palette block becomes a second image block, which is ignored: the image has no palette.
  std::vector<uint8_t> file = good;
  Put16(file, layout.paletteBlock, 4);
  cGimImage image;
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(ReadGimImage(file.data(), file.size(), width, height, image));
  EXPECT_EQ(width, 8u);
  EXPECT_EQ(image.PaletteEntries(), 0u);
  // An unknown block before the image is stepped over: the palette's data is read as the image.
  file = good;
  // With the image block given the unknown type 0x99, the retagged palette block becomes the first
  // image block. Its 16-entry width and 8-8-8-8 format are then read as the image's.
  Put16(file, layout.imageBlock, 0x99);
  Put16(file, layout.paletteBlock, 4);
  ASSERT_TRUE(ReadGimImage(file.data(), file.size(), width, height, image));
  EXPECT_EQ(width, 16u);
  EXPECT_EQ(image.Format(), uint32_t(kGim8888));
}

}  // namespace
