/*
 * Checks reading of PVR texture files and decoding of PVRTC blocks. WritePvr builds each file from
 * a header size, the sides, a flags word and a level of bytes. In the flags word, the low byte
 * picks the pixel type and higher bits mark twiddling, mip maps or cube maps. ReadPvrImage fills a
 * cPvrImage that points into the file for plain types but holds its own decompressed A8R8G8B8
 * pixels for PVRTC. ConvertPvrPixels then writes either kind into a pitched destination in the
 * device's byte order. DecompressPvrtc is also tested alone on hand-made uniform levels.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fixtures/PvrFileWriter.h"
#include "platform/image/PvrImage.h"
#include "platform/image/PvrtcDecoding.h"
#include "support/DebugCapture.h"

namespace {

// Flag bits OR-ed onto the pixel type in the flags word.
constexpr uint32_t kTwiddled = 0x200, kCubeMap = 0x1000, kMipMaps = 0x100;
// Pixel-type codes for PVRTC at 2 and 4 bits a pixel.
constexpr uint32_t kPvrtc2 = 0x18, kPvrtc4 = 0x19;

// Opaque PVRTC colours, the same in colour A (5-5-4) and colour B (5-5-5): blue 17 of 5 bits is
// 8 of 4 widened.
constexpr uint16_t kRed = 0x8000 | 31 << 10, kGreen = 0x8000 | 31 << 5, kBlue = 0x8000 | 17;
// Translucent: alpha 7 of 3 bits, red 15, green 8, blue 0 of 4 bits (colour A's blue has 3).
constexpr uint16_t kTranslucent = 7 << 12 | 15 << 8 | 8 << 4;

using cRgba = std::array<uint8_t, 4>;

// The header size defaults to 52; 44 is the shorter header that the tests below also accept.
std::vector<uint8_t> PvrOf(uint32_t flags, uint32_t width, uint32_t height, std::vector<uint8_t> pixels,
                           uint32_t headerSize = 52) {
  return WritePvr({headerSize, width, height, flags, std::move(pixels)});
}

// Reads row-major RGBA at 4 bytes a pixel: (5, 3) in an 8-wide level starts at byte (3 * 8 + 5) *
// 4 = 116.
cRgba PixelAt(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t x, uint32_t y) {
  const size_t at = (size_t(y) * width + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(PvrImageTest, PixelTypesGiveTheirFormats) {
  struct cCase {
    uint32_t flags;
    uint32_t bytesPerPixel;
    D3DFORMAT format;
  };
  const cCase cases[] = {
      {0x10, 2, D3DFMT_A4R4G4B4}, {0x11, 2, D3DFMT_A1R5G5B5}, {0x12, 4, D3DFMT_A8R8G8B8},
      {0x13, 2, D3DFMT_R5G6B5},   {0x15, 3, D3DFMT_R8G8B8},   {0x12 | kMipMaps, 4, D3DFMT_A8R8G8B8},
  };
  // Both accepted header sizes must give the same result, with the pixels starting right after the
  // header.
  for (uint32_t headerSize : {44u, 52u}) {
    for (const cCase& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.flags << " header " << std::dec << headerSize);
      // 4 x 2 = 8 pixels of bytesPerPixel bytes each, all set to 7, which exactly fills the level.
      const std::vector<uint8_t> file = PvrOf(c.flags, 4, 2, std::vector<uint8_t>(8 * c.bytesPerPixel, 7), headerSize);
      cPvrImage image;
      ASSERT_TRUE(ReadPvrImage(file.data(), file.size(), image));
      EXPECT_EQ(image.format, c.format);
      EXPECT_EQ(image.width, 4u);
      EXPECT_EQ(image.height, 2u);
      // Plain types are not copied: the image points into file at the header's end and does not
      // own those bytes, so the file must outlive the image.
      EXPECT_EQ(image.Pixels(), file.data() + headerSize);
      EXPECT_FALSE(image.OwnsPixels());
      EXPECT_FALSE(image.swapRedBlue);
    }
  }
}

TEST(PvrImageTest, PixelsMoveToTheDeviceLayouts) {
  struct cCase {
    const char* name;
    uint32_t type;
    std::vector<uint8_t> pixel;
    std::vector<uint8_t> converted;
  };
  const cCase cases[] = {
      {"RGBA 8888 swaps red and blue", 0x12, {11, 22, 33, 44}, {33, 22, 11, 44}},
      {"RGB 888 swaps red and blue", 0x15, {11, 22, 33}, {33, 22, 11}},
      {"RGB 565 is kept", 0x13, {0x34, 0x12}, {0x34, 0x12}},
      // red 1, green 2, blue 3, alpha 4 -> alpha 4, red 1, green 2, blue 3
      {"RGBA 4444 moves alpha to the top", 0x10, {0x34, 0x12}, {0x23, 0x41}},
      // red 31, green 0, blue 1, alpha 1 -> alpha bit 15, red 10-14, blue 0-4
      {"RGBA 5551 moves alpha to the top", 0x11, {0x03, 0xF8}, {0x01, 0xFC}},
  };
  // The kSlack bytes after each row show whether ConvertPvrPixels keeps to the pitch.
  constexpr uint32_t kWidth = 2, kHeight = 2, kSlack = 3;
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> pixels;
    // Every pixel of the 2 x 2 level repeats the case's pixel, so every converted pixel must equal
    // converted.
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
    const std::vector<uint8_t> file = PvrOf(c.type, kWidth, kHeight, pixels);
    cPvrImage image;
    ASSERT_TRUE(ReadPvrImage(file.data(), file.size(), image));
    // For RGBA 8888, rowBytes is 8 and pitch is 11. The level is set to 0xEE beforehand so stray
    // writes show up.
    const uint32_t rowBytes = uint32_t(c.pixel.size()) * kWidth, pitch = rowBytes + kSlack;
    std::vector<uint8_t> level(pitch * kHeight, 0xEE);
    ConvertPvrPixels(image, level.data(), pitch);
    for (uint32_t y = 0; y < kHeight; ++y) {
      for (uint32_t x = 0; x < kWidth; ++x) {
        const auto at = level.begin() + y * pitch + x * c.pixel.size();
        EXPECT_EQ(std::vector<uint8_t>(at, at + c.pixel.size()), c.converted) << x << ", " << y;
      }
      EXPECT_EQ(level[y * pitch + rowBytes], 0xEE) << "the pitch's slack stays untouched";
    }
  }
}

TEST(PvrImageTest, DamagedAndRefusedFilesAreNotRead) {
  // A valid 4 x 4 RGBA 8888 file, a 52-byte header plus 64 bytes of pixels, from which the damaged
  // cases are cut.
  const std::vector<uint8_t> good = PvrOf(0x12, 4, 4, std::vector<uint8_t>(64));
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    bool logged;
  };
  std::vector<uint8_t> wrongHeaderSize = good;
  // As the case name shows, the header size is read from the start of the file; 48 is neither
  // accepted size.
  wrongHeaderSize[0] = 48;
  // logged is false only where the bytes cannot be taken for a PVR header at all: fewer than 44
  // bytes, or an unknown header size. Every later refusal must log "PVR image refused". The cube
  // map carries six faces of data, so only its flag refuses it. In 2-bit PVRTC a block covers 8 x
  // 4 pixels in 8 bytes, so 32 x 8 needs 4 x 2 blocks, 64 bytes, and 63 is one byte short.
  const cCase cases[] = {
      {"shorter than a version-1 header", std::vector<uint8_t>(good.begin(), good.begin() + 43), false},
      {"header size neither 44 nor 52", wrongHeaderSize, false},
      {"version-2 header cut at 44 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 44), true},
      {"version-2 header cut at 51 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 51), true},
      {"pixels one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), true},
      {"no pixels at all", std::vector<uint8_t>(good.begin(), good.begin() + 52), true},
      {"twiddled RGBA", PvrOf(0x12 | kTwiddled, 4, 4, std::vector<uint8_t>(64)), true},
      {"cube map", PvrOf(0x12 | kCubeMap, 4, 4, std::vector<uint8_t>(64 * 6)), true},
      {"unknown pixel type", PvrOf(0x14, 4, 4, std::vector<uint8_t>(64)), true},
      {"zero width", PvrOf(0x12, 0, 4, {}), true},
      {"zero height", PvrOf(0x12, 4, 0, {}), true},
      {"huge sides", PvrOf(0x13, 1u << 20, 1u << 20, std::vector<uint8_t>(64)), true},
      {"PVRTC under two blocks a side", PvrOf(kPvrtc4, 4, 4, std::vector<uint8_t>(8)), true},
      {"PVRTC one byte short", PvrOf(kPvrtc2, 32, 8, std::vector<uint8_t>(63)), true},
      {"PVRTC of a side not a power of two", PvrOf(kPvrtc4, 12, 8, std::vector<uint8_t>(48)), true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture log;
    cPvrImage image;
    EXPECT_FALSE(ReadPvrImage(c.file.data(), c.file.size(), image));
    EXPECT_EQ(log.Text().find("PVR image refused") != std::string::npos, c.logged) << log.Text();
  }
}

TEST(PvrImageTest, TwiddledPvrtcIsReadAndDecompressedIntoTheRecord) {
  // An 8 x 8 level of uniform red in 4-bit PVRTC, twiddled, with the 44-byte header; twiddling is
  // accepted here although the RGBA case above refuses it.
  const std::vector<uint8_t> file =
      PvrOf(kPvrtc4 | kTwiddled, 8, 8, UniformPvrtcLevel(false, 8, 8, 0, PvrtcColourWord(kRed, kRed, false)), 44);
  cPvrImage image;
  ASSERT_TRUE(ReadPvrImage(file.data(), file.size(), image));
  EXPECT_EQ(image.format, D3DFMT_A8R8G8B8);
  EXPECT_TRUE(image.OwnsPixels());
  // swapRedBlue marks that ConvertPvrPixels must write red and blue swapped, as the check below
  // bears out.
  EXPECT_TRUE(image.swapRedBlue);
  // The copy must still convert correctly after the original record is overwritten, so the copy's
  // pixels cannot depend on the original.
  const cPvrImage copy = image;
  image = cPvrImage();
  std::vector<uint8_t> level(8 * 8 * 4);
  ConvertPvrPixels(copy, level.data(), 8 * 4);
  EXPECT_EQ(PixelAt(level, 8, 5, 3), (cRgba{0, 0, 255, 255})) << "stored as blue, green, red, alpha";
}

TEST(PvrtcDecodingTest, UniformBlocksDecodeToTheirColour) {
  struct cCase {
    const char* name;
    bool twoBit;
    uint32_t width, height;
    uint32_t modulation;
    uint32_t colours;
    cRgba expected;
  };
  // Colour A = B and modulation 0 give the colour itself; modulation 8/8 gives colour B.
  const cCase cases[] = {
      {"4-bit opaque", false, 8, 8, 0, PvrtcColourWord(kBlue, kBlue, false), {0, 0, 140, 255}},
      {"2-bit opaque", true, 16, 8, 0, PvrtcColourWord(kBlue, kBlue, false), {0, 0, 140, 255}},
      {"4-bit translucent", false, 8, 8, 0, PvrtcColourWord(kTranslucent, kTranslucent, false), {255, 140, 0, 238}},
      {"2-bit translucent", true, 16, 8, 0, PvrtcColourWord(kTranslucent, kTranslucent, false), {255, 140, 0, 238}},
      {"4-bit, the minimum of 2 x 2 blocks for 4 x 4", false, 4, 4, 0, PvrtcColourWord(kRed, kRed, false),
       {255, 0, 0, 255}},
      {"2-bit, the minimum of 2 x 2 blocks for 2 x 2", true, 2, 2, 0, PvrtcColourWord(kRed, kRed, false),
       {255, 0, 0, 255}},
      {"4-bit, modulation 3 takes colour B", false, 8, 8, 0xFFFFFFFF, PvrtcColourWord(kRed, kGreen, false),
       {0, 255, 0, 255}},
      {"2-bit direct, bit 1 takes colour B", true, 16, 8, 0xFFFFFFFF, PvrtcColourWord(kRed, kGreen, false),
       {0, 255, 0, 255}},
      {"2-bit filled vertically from stored colour B", true, 16, 8, 0xFFFFFFFF, PvrtcColourWord(kRed, kGreen, true),
       {0, 255, 0, 255}},
      {"2-bit filled from four stored colour A", true, 16, 8, 0, PvrtcColourWord(kRed, kGreen, true),
       {255, 0, 0, 255}},
      {"4-bit punch-through is half way and transparent", false, 8, 8, 0xAAAAAAAA, PvrtcColourWord(kRed, kGreen, true),
       {127, 127, 0, 0}},
  };
  // 140 is 5-bit blue 17 widened by repeating its top bits: 17 << 3 | 17 >> 2. In punch-through
  // mode, modulation 2 in every pixel (0xAAAAAAAA) gives half of red 255 and green 0, which is 127
  // each, with alpha 0.
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> data = UniformPvrtcLevel(c.twoBit, c.width, c.height, c.modulation, c.colours);
    std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4);
    // Every pixel of a uniform level must match exactly; ASSERT stops at the first wrong pixel
    // rather than flooding the log.
    ASSERT_TRUE(DecompressPvrtc(data.data(), data.size(), c.twoBit, c.width, c.height, rgba.data()));
    for (uint32_t y = 0; y < c.height; ++y) {
      for (uint32_t x = 0; x < c.width; ++x) {
        ASSERT_EQ(PixelAt(rgba, c.width, x, y), c.expected) << x << ", " << y;
      }
    }
  }
}

TEST(PvrtcDecodingTest, BlocksFollowMortonOrderAndMixBetweenCentres) {
  // 2 x 2 blocks of 4 x 4: index 0 = (0, 0) red, 1 = (0, 1) and 3 = (1, 1) black, 2 = (1, 0) green.
  std::vector<uint8_t> data = UniformPvrtcLevel(false, 8, 8, 0, PvrtcColourWord(0x8000, 0x8000, false));
  // Rewrites bytes 4 to 7 of an 8-byte block, little-endian, which hold its colour word. Bytes 0
  // to 3 keep modulation 0, and with A = B the whole block shows that colour.
  const auto setColour = [&](size_t block, uint16_t colour) {
    const uint32_t word = PvrtcColourWord(colour, colour, false);
    for (int i = 0; i < 4; ++i) data[block * 8 + 4 + i] = uint8_t(word >> (8 * i));
  };
  setColour(0, kRed);
  setColour(2, kGreen);
  std::vector<uint8_t> rgba(8 * 8 * 4);
  ASSERT_TRUE(DecompressPvrtc(data.data(), data.size(), false, 8, 8, rgba.data()));
  struct cCase {
    const char* name;
    uint32_t x, y;
    cRgba expected;
  };
  // Between centres, colours mix bilinearly and wrap at the edges. At (4, 2) the red and green
  // centres are 2 pixels away each, giving 127 and 127. At (0, 2) the left neighbour wraps round
  // to block (1, 0), which is green. At (3, 0), half way to the wrapped black bottom row, a 3/4
  // red and 1/4 green mix is halved: 255 * 3/8 = 95 and 255 * 1/8 = 31, rounded down.
  for (const cCase& c : {cCase{"centre of block (0, 0)", 2, 2, {255, 0, 0, 255}},
                         cCase{"centre of block (1, 0)", 6, 2, {0, 255, 0, 255}},
                         cCase{"centre of block (0, 1)", 2, 6, {0, 0, 0, 255}},
                         cCase{"half way between the top centres", 4, 2, {127, 127, 0, 255}},
                         cCase{"half way around the left edge", 0, 2, {127, 127, 0, 255}},
                         cCase{"a quarter from the top centres, wrapping vertically", 3, 0, {95, 31, 0, 255}}}) {
    EXPECT_EQ(PixelAt(rgba, 8, c.x, c.y), c.expected) << c.name;
  }
}

}  // namespace
