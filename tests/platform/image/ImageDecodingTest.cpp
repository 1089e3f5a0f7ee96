/*
 * Round-trips fixture pictures through file writers and checks the image decoding layer against
 * them. Each test builds a picture and writes it as PNG, BMP, TGA, JPEG or DDS bytes. It then runs
 * IdentifyImage, ReadImageInfo or DecodeImage and compares the reported format, size and pixels
 * with what was written, allowing a per-channel tolerance for lossy encodings. Lower layers are
 * also tested on their own: DDS writing and reading, DXT block coding, plain pixel packing and
 * JPEG decoding into a caller's row layout. A final table of damaged files checks that each
 * refusal leaves the image empty and logs an "Error:" line.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "fixtures/ImageFileWriters.h"
#include "platform/image/DdsFile.h"
#include "platform/image/DxtEncoding.h"
#include "platform/image/ImageDecoding.h"
#include "platform/image/ImageIdentification.h"
#include "platform/image/PixelEncoding.h"
#include "platform/image/cJpegImage.h"
#include "platform/render/TextureFormats.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"

namespace {

// Passed as the maximum side where no case should hit it: 65536 is far above every fixture, so the
// 60000-square PNG among the corrupt cases must fail for another reason.
constexpr uint32_t kNoLimit = 1u << 16;
// Alpha byte of a 0xAARRGGBB pixel; OR-ing it in makes a pixel fully opaque without touching its
// colour.
constexpr uint32_t kOpaque = 0xFF000000u;
// A picture gentle enough for four-colour blocks, with partial blocks at the right and bottom.
constexpr uint32_t kDxtWidth = 62, kDxtHeight = 38;
// Per-channel allowance for block compression, whose endpoint colours keep only 5 or 6 bits a
// channel and whose other pixels are interpolated between them.
constexpr int kDxtTolerance = 16;

// Reference for decoders that drop alpha: each pixel's top byte becomes 0xFF, so 0x80123456
// becomes 0xFF123456. The vector is taken by value, which leaves the caller's picture as it was.
std::vector<uint32_t> Opaque(std::vector<uint32_t> pixels) {
  for (uint32_t& pixel : pixels) pixel |= kOpaque;
  return pixels;
}

// What DXT1 keeps: opaque pixels, or transparent black for alpha below one half.
std::vector<uint32_t> OneBitAlpha(std::vector<uint32_t> pixels) {
  // The threshold is on the top byte: a pixel with alpha 0x7F becomes 0 outright, colour included,
  // while one with 0x80 keeps its colour at full alpha.
  for (uint32_t& pixel : pixels) pixel = pixel >> 24 < 128 ? 0 : pixel | kOpaque;
  return pixels;
}

// How a case's decoded pixels relate to the picture written: alpha kept, forced opaque, or cut to
// the one bit DXT1 stores.
enum class eAlpha { Kept, Dropped, OneBit };

std::vector<uint32_t> Expected(const std::vector<uint32_t>& pixels, eAlpha alpha) {
  switch (alpha) {
    case eAlpha::Kept:
      return pixels;
    case eAlpha::Dropped:
      return Opaque(pixels);
    case eAlpha::OneBit:
      return OneBitAlpha(pixels);
  }
  // Reached only for a value outside the three enumerators; returning the pixels unchanged gives
  // every path a result.
  return pixels;
}

// One row of the shared format table: a writer that turns a picture into file bytes, plus what
// identification and decoding must report for those bytes.
struct cFileCase {
  const char* name;
  // Called by each test with that test's own picture, so one table serves pictures of different
  // sizes.
  std::function<std::vector<uint8_t>(const cFixturePicture&)> write;
  D3DXIMAGE_FILEFORMAT fileFormat;
  D3DFORMAT format;
  eAlpha alpha;
  int tolerance;  // per channel, after decoding
};

// Built on the first call and shared by the tests below. Tolerance is 0 for the lossless writers,
// 4 for the JPEG at quality 100 and kDxtTolerance for the three block formats. Files without
// stored alpha report X8R8G8B8 and are compared as opaque.
const std::vector<cFileCase>& FileCases() {
  static const std::vector<cFileCase> cases = {
      {"PNG RGBA", [](auto& p) { return WritePng(p, true); }, D3DXIFF_PNG, D3DFMT_A8R8G8B8, eAlpha::Kept, 0},
      {"PNG RGB", [](auto& p) { return WritePng(p, false); }, D3DXIFF_PNG, D3DFMT_X8R8G8B8, eAlpha::Dropped,
       0},
      {"BMP", [](auto& p) { return WriteBmp(p); }, D3DXIFF_BMP, D3DFMT_X8R8G8B8, eAlpha::Dropped, 0},
      {"TGA RGBA", [](auto& p) { return WriteTga(p, true); }, D3DXIFF_TGA, D3DFMT_A8R8G8B8, eAlpha::Kept, 0},
      {"TGA RGB", [](auto& p) { return WriteTga(p, false); }, D3DXIFF_TGA, D3DFMT_X8R8G8B8, eAlpha::Dropped,
       0},
      {"TGA RGBA run-length coded", [](auto& p) { return WriteRunLengthTga(p, true); }, D3DXIFF_TGA,
       D3DFMT_A8R8G8B8, eAlpha::Kept, 0},
      {"JPEG", [](auto& p) { return WriteJpeg(p, 100, false); }, D3DXIFF_JPG, D3DFMT_X8R8G8B8,
       eAlpha::Dropped, 4},
      {"DDS A8R8G8B8", [](auto& p) { return WriteDdsFile(p, D3DFMT_A8R8G8B8); }, D3DXIFF_DDS, D3DFMT_A8R8G8B8,
       eAlpha::Kept, 0},
      {"DDS X8R8G8B8", [](auto& p) { return WriteDdsFile(p, D3DFMT_X8R8G8B8); }, D3DXIFF_DDS, D3DFMT_X8R8G8B8,
       eAlpha::Dropped, 0},
      {"DDS DXT1", [](auto& p) { return WriteDdsFile(p, D3DFMT_DXT1); }, D3DXIFF_DDS, D3DFMT_DXT1,
       eAlpha::OneBit, kDxtTolerance},
      {"DDS DXT3", [](auto& p) { return WriteDdsFile(p, D3DFMT_DXT3); }, D3DXIFF_DDS, D3DFMT_DXT3,
       eAlpha::Kept, kDxtTolerance},
      {"DDS DXT5", [](auto& p) { return WriteDdsFile(p, D3DFMT_DXT5); }, D3DXIFF_DDS, D3DFMT_DXT5,
       eAlpha::Kept, kDxtTolerance},
  };
  return cases;
}

// 13 x 7 is not a multiple of four on either side, so the DXT cases also check that the header
// reports the true picture size.
TEST(ImageDecodingTest, InfoNamesFormatSizeAndPixelFormat) {
  const cFixturePicture picture = GradientPicture(13, 7);
  for (const cFileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = c.write(picture);
    // An empty file would mean the writer itself failed, and the checks that follow would then say
    // nothing about the reader.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(IdentifyImage(file.data(), file.size()), c.fileFormat);
    D3DXIMAGE_INFO info;
    ASSERT_TRUE(ReadImageInfo(file.data(), file.size(), info));
    EXPECT_EQ(info.ImageFileFormat, c.fileFormat);
    EXPECT_EQ(info.Width, 13u);
    EXPECT_EQ(info.Height, 7u);
    EXPECT_EQ(info.Format, c.format);
    EXPECT_EQ(info.ResourceType, D3DRTYPE_TEXTURE);
  }
}

// Uses the 62 x 38 picture so that each format, the block ones above all, decodes a right column
// and a bottom row of partial 4 x 4 blocks.
TEST(ImageDecodingTest, DecodedPixelsMatchThePictureWritten) {
  const cFixturePicture picture = GradientPicture(kDxtWidth, kDxtHeight);
  for (const cFileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = c.write(picture);
    cImage image;
    D3DXIMAGE_INFO info;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), kNoLimit, image, info));
    EXPECT_EQ(image.Format(), c.format);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(image.Pixels(pixels));
    // The reference is the written picture reshaped by the case's alpha rule and compared within
    // that case's tolerance.
    ExpectPicturesNear(pixels, Expected(picture.pixels, c.alpha), kDxtWidth, c.tolerance);
  }
}

// Grey levels with alpha falling across the picture: every PNG colour type holds it, a palette
// included (117 colours).
cFixturePicture GreyAlphaPicture() {
  // The 117 pixels get alpha 255 - 2i for i from 0 to 116, which is 255 down to 23. The
  // subtraction never goes below zero, and no two pixels share an alpha.
  cFixturePicture picture = GreyPicture(13, 9);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = (picture.pixels[i] & 0xFFFFFFu) | uint32_t(255 - i * 2) << 24;
  }
  return picture;
}

// Fills a cBmpFormat. The masks default to all zero and the palette to empty, and the plain
// layouts below leave them that way.
cBmpFormat BmpFormat(uint32_t headerSize, uint16_t bits, uint32_t compression,
                     std::array<uint32_t, 4> masks = {}, std::vector<uint32_t> palette = {}) {
  cBmpFormat format;
  format.headerSize = headerSize;
  format.bits = bits;
  format.compression = compression;
  format.masks = masks;
  format.palette = std::move(palette);
  return format;
}

// Kinds of PNG (libpng's own writer: grey, 16-bit, palette, interlaced) and layouts of BMP beyond
// the plain 24-bit one, each with a picture of its own.
TEST(ImageDecodingTest, EveryPngKindAndBmpLayoutDecodesToItsPicture) {
  // Three pictures: grey with falling alpha for the PNG kinds, an 11 x 5 gradient for the BMP bit
  // layouts, and a 40-colour palette picture for the indexed cases.
  const cFixturePicture grey = GreyAlphaPicture(), gradient = GradientPicture(11, 5);
  const cFixturePicture palette = PalettePicture(9, 5, PaletteColours(40));
  constexpr uint32_t kRgb = cBmpFormat::kRgb, kBitFields = cBmpFormat::kBitFields;
  struct cCase {
    const char* name;
    cFixturePicture picture;
    std::vector<uint8_t> file;
    D3DFORMAT format;
    int tolerance;
  };
  // The first cPngFormat field follows PNG colour-type numbering, as the case names show (0 grey,
  // 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA); the others give bit depth and interlacing. Kinds
  // without alpha must decode to X8R8G8B8. The 16-bit BMPs get a tolerance of 5 because their
  // channels keep only 5 or 6 bits.
  const cCase cases[] = {
      {"PNG grey", grey, WritePng(grey, cPngFormat{0, 8, false}), D3DFMT_X8R8G8B8, 0},
      {"PNG grey, 16-bit, interlaced", grey, WritePng(grey, cPngFormat{0, 16, true}), D3DFMT_X8R8G8B8, 0},
      {"PNG grey and alpha", grey, WritePng(grey, cPngFormat{4, 8, false}), D3DFMT_A8R8G8B8, 0},
      {"PNG RGB, 16-bit", grey, WritePng(grey, cPngFormat{2, 16, false}), D3DFMT_X8R8G8B8, 0},
      {"PNG RGBA, 16-bit, interlaced", grey, WritePng(grey, cPngFormat{6, 16, true}), D3DFMT_A8R8G8B8, 0},
      {"PNG palette with alpha", grey, WritePng(grey, cPngFormat{3, 8, false}), D3DFMT_A8R8G8B8, 0},
      {"PNG palette, interlaced", palette, WritePng(palette, cPngFormat{3, 8, true}), D3DFMT_X8R8G8B8, 0},
      {"BMP 16-bit 5-5-5", gradient, WriteBmp(gradient, BmpFormat(40, 16, kRgb)), D3DFMT_X8R8G8B8, 5},
      {"BMP 16-bit 5-6-5 masks", gradient,
       WriteBmp(gradient, BmpFormat(40, 16, kBitFields, {0xF800u, 0x7E0u, 0x1Fu, 0})), D3DFMT_X8R8G8B8, 5},
      {"BMP 32-bit masks with alpha (V5)", gradient,
       WriteBmp(gradient, BmpFormat(124, 32, kBitFields, {0xFF00u, 0xFF0000u, 0xFF000000u, 0xFFu})),
       D3DFMT_A8R8G8B8, 0},
      {"BMP 32-bit plain, alpha mask unused (V5)", gradient,
       WriteBmp(gradient, BmpFormat(124, 32, kRgb, {0, 0, 0, 0xFF000000u})), D3DFMT_X8R8G8B8, 0},
      {"BMP 24-bit (V4)", gradient, WriteBmp(gradient, BmpFormat(108, 24, kRgb)), D3DFMT_X8R8G8B8, 0},
      {"BMP 8-bit, 40 colours listed", palette,
       WriteBmp(palette, BmpFormat(40, 8, kRgb, {}, PaletteColours(40))), D3DFMT_X8R8G8B8, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cImage image;
    D3DXIMAGE_INFO info;
    ASSERT_TRUE(DecodeImage(c.file.data(), c.file.size(), kNoLimit, image, info));
    EXPECT_EQ(info.Format, c.format);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(image.Pixels(pixels));
    // Only A8R8G8B8 results are compared with alpha. For the palette PNGs the result depends on
    // the picture: the grey one carries alpha, the 40-colour one does not.
    const bool alpha = c.format == D3DFMT_A8R8G8B8;
    ExpectPicturesNear(pixels, alpha ? c.picture.pixels : Opaque(c.picture.pixels), c.picture.width,
                       c.tolerance);
  }
}

TEST(ImageDecodingTest, GreyJpegDecodesToGreyPixels) {
  // Eight grey levels from black to white with equal channels, written through the grey JPEG path.
  // They must decode back to the same greys within 3 a channel.
  cFixturePicture picture{4,
                          2,
                          {0xFF000000u, 0xFF404040u, 0xFF808080u, 0xFFFFFFFFu, 0xFF202020u, 0xFF606060u,
                           0xFFA0A0A0u, 0xFFE0E0E0u}};
  std::vector<uint8_t> file = WriteJpeg(picture, 100, true);
  cImage image;
  D3DXIMAGE_INFO info;
  ASSERT_TRUE(DecodeImage(file.data(), file.size(), kNoLimit, image, info));
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(image.Pixels(pixels));
  ExpectPicturesNear(pixels, picture.pixels, 4, 3);
}

TEST(ImageDecodingTest, JpegDecodesIntoTheLayoutAndPitchAsked) {
  // Read as 0xAARRGGBB, the first row is blue then green, and the second is red then white.
  const cFixturePicture picture{2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu}};
  const std::vector<uint8_t> file = WriteJpeg(picture, 100, false);
  struct cCase {
    cJpegImage::ePixels layout;
    size_t bytesPerPixel;
    std::vector<uint8_t> firstRow;  // blue, then green, as the layout stores them
  };
  const cCase cases[] = {
      {cJpegImage::ePixels::Bgr, 3, {255, 0, 0, 0, 255, 0}},
      {cJpegImage::ePixels::Bgrx, 4, {255, 0, 0, 255, 0, 255, 0, 255}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.bytesPerPixel);
    // A fresh decoder for each layout, which must read the header before Decode.
    cJpegImage jpeg(file.data(), file.size());
    ASSERT_TRUE(jpeg.ReadHeader());
    EXPECT_EQ(jpeg.Components(), 3);
    // For Bgr at 3 bytes a pixel, a 6-byte row sits in an 11-byte pitch, so rows holds 22 bytes,
    // all set to 0xAB beforehand.
    const size_t pitch = 2 * c.bytesPerPixel + 5;  // rows padded past the pixels
    std::vector<uint8_t> rows(pitch * 2, 0xAB);
    // A pitch one byte shorter than a row (5 for Bgr, 7 for Bgrx) must be refused.
    EXPECT_FALSE(jpeg.Decode(c.layout, rows.data(), 2 * c.bytesPerPixel - 1));
    ASSERT_TRUE(jpeg.Decode(c.layout, rows.data(), pitch));
    // JPEG is lossy even at quality 100, so each byte may be off by up to 3.
    for (size_t i = 0; i < c.firstRow.size(); ++i) EXPECT_NEAR(rows[i], c.firstRow[i], 3) << "byte " << i;
    EXPECT_EQ(rows[pitch - 1], 0xAB);  // padding untouched
  }
  cJpegImage grey(file.data(), file.size());
  // Decode without an earlier ReadHeader must fail. The 4-byte temporary lives until the end of
  // the full expression, which is long enough for the call.
  EXPECT_FALSE(grey.Decode(cJpegImage::ePixels::Grey, std::vector<uint8_t>(4).data(), 2)) << "no header read";
}

TEST(ImageDecodingTest, UnknownBytesAreNotIdentified) {
  // An empty buffer, the PNG signature cut short, plain text and 64 equal bytes: none of them may
  // be taken for an image format.
  const std::vector<std::vector<uint8_t>> cases = {
      {}, {0x89, 'P', 'N'}, {'h', 'e', 'l', 'l', 'o'}, std::vector<uint8_t>(64, 0xEE)};
  for (const std::vector<uint8_t>& bytes : cases) {
    EXPECT_EQ(IdentifyImage(bytes.data(), bytes.size()), kImageFormatUnknown) << bytes.size() << " bytes";
  }
}

TEST(ImageDecodingTest, DdsWriteThenReadKeepsTheLevel) {
  const cFixturePicture picture = GradientPicture(10, 6);
  // 10 x 6 gives partial blocks in the DXT formats. The level bytes must survive writing and
  // reading exactly, not merely decode to something close.
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    SCOPED_TRACE(format);
    std::vector<uint8_t> level;
    ASSERT_TRUE(EncodePixels(picture.pixels, 10, 6, format, level));
    cImage written;
    ASSERT_TRUE(written.Assign(10, 6, format, level));
    std::vector<uint8_t> file = WriteDds(written);
    cImage read;
    ASSERT_TRUE(ReadDds(file.data(), file.size(), read));
    EXPECT_EQ(read.Format(), format);
    EXPECT_EQ(read.Width(), 10u);
    EXPECT_EQ(read.Height(), 6u);
    EXPECT_EQ(read.Bytes(), level);
  }
  cImage wide;
  // WriteDds does not write R5G6B5 and signals this with an empty byte vector, since it has no
  // success flag.
  ASSERT_TRUE(wide.Assign(1, 1, D3DFMT_R5G6B5, {0, 0}));
  EXPECT_TRUE(WriteDds(wide).empty());
}

TEST(ImageDecodingTest, EncodedDxtBlocksDecodeCloseToTheirPixels) {
  const cFixturePicture picture = GradientPicture(kDxtWidth, kDxtHeight);
  for (D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    SCOPED_TRACE(format);
    std::vector<uint8_t> blocks;
    ASSERT_TRUE(EncodeDxt(format, picture.pixels, kDxtWidth, kDxtHeight, blocks));
    // The encoder must produce exactly the level size TextureLayout gives for sides with partial
    // blocks. For example, 62 x 38 takes 16 x 10 blocks.
    EXPECT_EQ(blocks.size(), TextureLayout(format, kDxtWidth, kDxtHeight).Size());
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(DecodeDxt(format, blocks, kDxtWidth, kDxtHeight, pixels));
    // DXT1 keeps one bit of alpha, so its reference goes through OneBitAlpha; DXT3 and DXT5 are
    // compared with alpha as written.
    ExpectPicturesNear(pixels, format == D3DFMT_DXT1 ? OneBitAlpha(picture.pixels) : picture.pixels,
                       kDxtWidth, kDxtTolerance);
  }
  std::vector<uint8_t> blocks;
  // A non-block format is refused. So is a width that does not match the pixel count: 62 x 38
  // pixels passed as 63 wide.
  EXPECT_FALSE(EncodeDxt(D3DFMT_A8R8G8B8, picture.pixels, kDxtWidth, kDxtHeight, blocks));
  EXPECT_FALSE(EncodeDxt(D3DFMT_DXT3, picture.pixels, kDxtWidth + 1, kDxtHeight, blocks));
}

TEST(ImageDecodingTest, Dxt3KeepsFourBitsOfAlpha) {
  // All 16 pixels of one block have alpha 0x88. DXT3 stores 4 bits of alpha a pixel in the block's
  // first 8 bytes, so 0x88 becomes 8 and each byte holds two of them: 0x88.
  const std::vector<uint32_t> pixels(16, 0x88FF0000u);
  std::vector<uint8_t> blocks;
  ASSERT_TRUE(EncodeDxt(D3DFMT_DXT3, pixels, 4, 4, blocks));
  EXPECT_EQ(std::vector<uint8_t>(blocks.begin(), blocks.begin() + 8), std::vector<uint8_t>(8, 0x88));
}

TEST(ImageDecodingTest, PixelsPackIntoEveryPlainFormat) {
  struct cCase {
    D3DFORMAT format;
    std::vector<uint8_t> bytes;  // of the pixel 0x80FF8040
  };
  // 0x80FF8040 is alpha 0x80, red 0xFF, green 0x80, blue 0x40, stored little-endian. For R5G6B5:
  // 31 << 11 | (0x80 >> 2) << 5 | 0x40 >> 3 = 0xFC08, stored as 08 FC. A4R4G4B4 keeps the top
  // nibbles, giving 0x8F84. X1R5G5B5 sets its unused top bit, just as A1R5G5B5 does for alpha
  // 0x80.
  const cCase cases[] = {
      {D3DFMT_A8R8G8B8, {0x40, 0x80, 0xFF, 0x80}},
      {D3DFMT_X8R8G8B8, {0x40, 0x80, 0xFF, 0xFF}},
      {D3DFMT_R8G8B8, {0x40, 0x80, 0xFF}},
      {D3DFMT_R5G6B5, {0x08, 0xFC}},
      {D3DFMT_A1R5G5B5, {0x08, 0xFE}},
      {D3DFMT_X1R5G5B5, {0x08, 0xFE}},
      {D3DFMT_A4R4G4B4, {0x84, 0x8F}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.format);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePixels({0x80FF8040u}, 1, 1, c.format, bytes));
    EXPECT_EQ(bytes, c.bytes);
  }
  std::vector<uint8_t> bytes;
  // EncodePixels must refuse V8U8 rather than pack a colour pixel into it.
  EXPECT_FALSE(EncodePixels({0x80FF8040u}, 1, 1, D3DFMT_V8U8, bytes));
}

// Fixture files with one field or length changed.
struct cCorruptCase {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
  // The largest side DecodeImage accepts for this case. Most cases leave it at kNoLimit, so only
  // their damage can make them fail.
  uint32_t maxSide = kNoLimit;
};

// Writes value little-endian from byte at, as BMP, TGA and DDS headers store numbers. at() throws
// if an offset falls outside the file.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t(value >> (8 * i));
}

// Writes the most significant byte first, as PNG stores chunk lengths.
void PutBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t(value >> (24 - 8 * i));
}

// Keeps at most keep bytes; a keep past the end leaves the file whole.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}

std::vector<uint8_t> Changed(std::vector<uint8_t> bytes,
                             const std::function<void(std::vector<uint8_t>&)>& change) {
  change(bytes);
  return bytes;
}

TEST(ImageDecodingTest, CorruptFilesFailWithAnErrorLine) {
  // 16 x 8 makes the limit cases exact: a width of 16 is over both 15 and 8.
  const cFixturePicture picture = GradientPicture(16, 8);
  const std::vector<uint8_t> png = WritePng(picture, true), bmp = WriteBmp(picture),
                             tga = WriteTga(picture, true), rleTga = WriteRunLengthTga(picture, false);
  const std::vector<uint8_t> jpeg = WriteJpeg(picture, 90, false), dds = WriteDdsFile(picture, D3DFMT_DXT3);
  // The 8 signature bytes plus the 25-byte IHDR chunk (length, type, 13 data bytes, check sum) put
  // pngIdat where the next chunk's length starts.
  const size_t pngIdat = 33;  // signature, IHDR chunk
  // The offsets name header fields. PNG byte 29 is the first byte of the IHDR check sum. BMP byte
  // 10 is the pixel offset and 22 the height. TGA bytes 12 and 13 hold the width. DDS bytes 4, 12,
  // 16 and 84 hold the header size, height, width and four-cc, and 112 is the field the cube-map
  // case sets; 128 bytes of magic and header come before the level.
  const cCorruptCase cases[] = {
      {"empty", [] { return std::vector<uint8_t>(); }},
      {"PNG cut after its header", [&] { return Cut(png, pngIdat); }},
      {"PNG cut inside its data", [&] { return Cut(png, pngIdat + 20); }},
      {"PNG cut before its end chunk", [&] { return Cut(png, png.size() - 12); }},
      {"PNG width 0xFFFFFFFF", [&] { return WithPngSize(png, 0xFFFFFFFFu, 8); }},
      {"PNG huge size", [&] { return WithPngSize(png, 60000, 60000); }},
      {"PNG header check sum wrong", [&] { return Changed(png, [](auto& b) { b[29] ^= 1; }); }},
      {"PNG data chunk longer than the file",
       [&] { return Changed(png, [&](auto& b) { PutBigEndian32(b, pngIdat, 0x10000000u); }); }},
      {"BMP cut inside its pixels", [&] { return Cut(bmp, bmp.size() - 30); }},
      {"BMP pixel offset past the end",
       [&] { return Changed(bmp, [](auto& b) { Put32(b, 10, 0xFFFFFFF0u); }); }},
      {"BMP height 0x7FFFFFFF", [&] { return Changed(bmp, [](auto& b) { Put32(b, 22, 0x7FFFFFFFu); }); }},
      {"TGA cut inside its pixels", [&] { return Cut(tga, tga.size() - 40); }},
      {"TGA width 0xFFFF", [&] { return Changed(tga, [](auto& b) { b[12] = b[13] = 0xFF; }); }},
      {"TGA run-length coded, cut inside its packets", [&] { return Cut(rleTga, rleTga.size() - 10); }},
      {"JPEG cut in half", [&] { return Cut(jpeg, jpeg.size() / 2); }},
      {"JPEG cut after its markers", [&] { return Cut(jpeg, 200); }},
      {"DDS cut inside its level", [&] { return Cut(dds, dds.size() - 1); }},
      {"DDS header only", [&] { return Cut(dds, 128); }},
      {"DDS height past the data", [&] { return Changed(dds, [](auto& b) { Put32(b, 12, 4096); }); }},
      {"DDS width 0xFFFFFFFF", [&] { return Changed(dds, [](auto& b) { Put32(b, 16, 0xFFFFFFFFu); }); }},
      {"DDS width 0", [&] { return Changed(dds, [](auto& b) { Put32(b, 16, 0); }); }},
      {"DDS header size wrong", [&] { return Changed(dds, [](auto& b) { Put32(b, 4, 0xFFFFFFFFu); }); }},
      {"DDS unknown four-cc",
       [&] { return Changed(dds, [](auto& b) { Put32(b, 84, MakeFourCc('A', 'T', 'I', '2')); }); }},
      {"DDS cube map", [&] { return Changed(dds, [](auto& b) { Put32(b, 112, 0x200); }); }},
      {"DDS wider than the limit", [&] { return dds; }, 15},
      {"PNG wider than the limit", [&] { return png; }, 8},
  };
  for (const cCorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = c.make();
    // A capture for each case, so the "Error:" line checked below comes from this file alone.
    cDebugCapture capture;
    cImage image;
    D3DXIMAGE_INFO info;
    EXPECT_FALSE(DecodeImage(file.data(), file.size(), c.maxSide, image, info));
    // A refused file must leave nothing half-filled in the image.
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_NE(capture.Text().find("Error:"), std::string::npos) << capture.Text();
  }
}

}  // namespace
