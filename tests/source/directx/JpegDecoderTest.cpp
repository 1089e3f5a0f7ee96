/*
 * Tests the JPEG decoder on files made by the image writer fixtures. Each test decodes into a
 * padded buffer whose every byte starts as kUntouched, so it sees both the texels written and any
 * byte written where it should not be. Plain JPEGs (colour, grey and CMYK) go through ReadHeader
 * and then Decode. Two-part jimg files hold a colour JPEG and an alpha JPEG, each behind a 4-byte
 * length, and go through ReadJimgHeader and DecodeJimg, with the alpha picture filling each
 * texel's top byte. The refusal cases expect false from every bad file and no bytes written by a
 * half that does not decode.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "source/directx/cJpegDecoder.h"
#include "support/PixelExpect.h"

namespace {

// A byte still holding this value after decoding is taken as one the decoder did not write.
constexpr uint8_t kUntouched = 0xAB;
// Rows are padded past the texels, as a locked texture's may be.
constexpr size_t kPadding = 8;

// Texels of a width x height level, every byte kUntouched to begin with.
struct cLevel {
  // Each row holds width * 4 texel bytes plus kPadding. For width 100 the pitch is 408, and a 100
  // x 50 level is 20400 bytes.
  cLevel(uint32_t width, uint32_t height)
      : width(width), pitch(width * 4 + kPadding), bytes(pitch * height, kUntouched) {}

  // The texel's four bytes are copied out as one 32-bit value, the form in which the expected
  // pictures hold their pixels.
  uint32_t Texel(uint32_t x, uint32_t y) const {
    uint32_t texel;
    std::memcpy(&texel, &bytes[y * pitch + x * 4], 4);
    return texel;
  }
  // Gathers the first height rows in row order, leaving out each row's padding, to match a
  // picture's pixel list.
  std::vector<uint32_t> Texels(uint32_t height) const {
    std::vector<uint32_t> texels;
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) texels.push_back(Texel(x, y));
    }
    return texels;
  }
  // The row count comes from the buffer size, and only the kPadding bytes after each row's texels
  // are checked.
  bool PaddingUntouched() const {
    for (size_t row = 0; row < bytes.size() / pitch; ++row) {
      for (size_t i = width * 4; i < pitch; ++i) {
        if (bytes[row * pitch + i] != kUntouched) return false;
      }
    }
    return true;
  }

  uint32_t width;
  size_t pitch;
  std::vector<uint8_t> bytes;
};

// The picture as texels with the given alpha byte.
std::vector<uint32_t> WithAlpha(const cFixturePicture& picture, uint32_t alpha) {
  std::vector<uint32_t> texels;
  // Keeps the low 24 bits and sets the top byte to alpha. For example, alpha 255 on 0x00123456
  // gives 0xFF123456.
  for (uint32_t pixel : picture.pixels) texels.push_back((pixel & 0x00FFFFFFu) | alpha << 24);
  return texels;
}

// The expected texels differ by kind: colour with alpha forced to 255, grey's own pixels, and the
// CMYK picture passed through CmykJpegColours.
TEST(JpegDecoderTest, DecodesEachKindOfJpegIntoTexels) {
  const cFixturePicture colour = GradientPicture(100, 50);
  // The black sample (the alpha byte) is kept high, so the samples survive the coding closely.
  cFixturePicture cmyk = colour;
  for (uint32_t& pixel : cmyk.pixels) pixel |= 0xC0000000u;
  const cFixturePicture grey = GreyPicture(40, 30);
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t width, height;
    std::vector<uint32_t> expected;
  };
  const cCase cases[] = {
      {"colour, alpha 255", WriteJpeg(colour, 100, false), 100, 50, WithAlpha(colour, 255)},
      {"grey into blue, green and red, alpha 255", WriteJpeg(grey, 100, true), 40, 30, grey.pixels},
      {"CMYK converted to colours", WriteCmykJpeg(cmyk, 100), 100, 50, CmykJpegColours(cmyk)},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cJpegDecoder decoder(c.file.data(), c.file.size());
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(decoder.ReadHeader(width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    cLevel level(width, height);
    // Decode writes rows through the given pitch, so PaddingUntouched afterwards shows nothing was
    // written past a row's texels.
    ASSERT_TRUE(decoder.Decode(level.bytes.data(), level.pitch));
    ExpectPicturesNear(level.Texels(height), c.expected, width, 4);
    EXPECT_TRUE(level.PaddingUntouched());
  }
}

TEST(JpegDecoderTest, RefusesWhatItCannotDecode) {
  const std::vector<uint8_t> jpeg = WriteJpeg(GradientPicture(64, 64), 90, false);
  std::vector<uint8_t> hugeHeader = WriteJpeg(GradientPicture(8, 8), 90, false);
  // The frame header's height and width (after FF C0, length and precision) claim 65000 x 65000.
  for (size_t i = 0; i + 8 < hugeHeader.size(); ++i) {
    if (hugeHeader[i] == 0xFF && hugeHeader[i + 1] == 0xC0) {
      for (size_t side : {i + 5, i + 7}) hugeHeader[side] = 0xFD, hugeHeader[side + 1] = 0xE8;
      break;
    }
  }
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    bool headerRead;
  };
  const cCase cases[] = {
      {"no JPEG", std::vector<uint8_t>(200, 0x42), false},
      {"no bytes", {}, false},
      {"more pixels than the bytes can code", hugeHeader, false},
      {"data cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cJpegDecoder decoder(c.file.data(), c.file.size());
    uint32_t width = 0, height = 0;
    // Only the cut file keeps its header in the first half and reads it. Decode is still called
    // after a refused header and must return false there too.
    EXPECT_EQ(decoder.ReadHeader(width, height), c.headerRead);
    cLevel level(64, 64);
    EXPECT_FALSE(decoder.Decode(level.bytes.data(), level.pitch));
  }
}

// The expected texels take colour from the colour picture's low 24 bits and alpha from the low
// byte of the grey picture's pixels.
TEST(JpegDecoderTest, JimgHalvesFillColourAndAlphaBytes) {
  const cFixturePicture colour = GradientPicture(48, 32);
  const cFixturePicture alpha = GreyPicture(48, 32);
  std::vector<uint32_t> merged = colour.pixels;
  for (size_t i = 0; i < merged.size(); ++i)
    merged[i] = (merged[i] & 0x00FFFFFFu) | (alpha.pixels[i] & 0xFF) << 24;

  // The grey picture, written as a grey JPEG, is the alpha half.
  const std::vector<uint8_t> file = WriteJimg(WriteJpeg(colour, 100, false), WriteJpeg(alpha, 100, true));
  cJpegDecoder decoder(file.data(), file.size());
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(decoder.ReadJimgHeader(width, height));
  EXPECT_EQ(width, 48u);
  EXPECT_EQ(height, 32u);
  cLevel level(width, height);
  ASSERT_TRUE(decoder.DecodeJimg(level.bytes.data(), level.pitch));
  ExpectPicturesNear(level.Texels(height), merged, width, 4);
  EXPECT_TRUE(level.PaddingUntouched());
}

TEST(JpegDecoderTest, JimgHalvesThatDoNotDecodeLeaveTheirBytesAlone) {
  // Large enough that half the file holds the whole header.
  const cFixturePicture colour = GradientPicture(128, 64);
  const std::vector<uint8_t> colourJpeg = WriteJpeg(colour, 100, false);
  // Half the colour JPEG is enough for its header, so ReadJimgHeader still succeeds, but its data
  // cannot decode.
  const std::vector<uint8_t> cutColour(colourJpeg.begin(), colourJpeg.begin() + colourJpeg.size() / 2);
  const uint32_t untouchedAlpha = uint32_t(kUntouched) << 24;
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<uint32_t> expected;  // empty: every byte untouched
  };
  const cCase cases[] = {
      {"colour cut short: nothing written",
       WriteJimg(cutColour, WriteJpeg(GreyPicture(128, 64), 90, true)),
       {}},
      {"no alpha JPEG: colour only", WriteJimg(colourJpeg, {}), WithAlpha(colour, kUntouched)},
      {"CMYK alpha JPEG: colour only", WriteJimg(colourJpeg, WriteCmykJpeg(colour, 90)),
       WithAlpha(colour, kUntouched)},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cJpegDecoder decoder(c.file.data(), c.file.size());
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(decoder.ReadJimgHeader(width, height));
    cLevel level(width, height);
    EXPECT_FALSE(decoder.DecodeJimg(level.bytes.data(), level.pitch));
    // A failed colour half leaves the whole buffer untouched. Otherwise the colour is written and
    // every alpha byte keeps kUntouched, because the alpha half is empty or CMYK.
    if (c.expected.empty()) {
      EXPECT_EQ(level.bytes, std::vector<uint8_t>(level.bytes.size(), kUntouched));
    } else {
      ExpectPicturesNear(level.Texels(height), c.expected, width, 4);
      for (uint32_t texel : level.Texels(height)) ASSERT_EQ(texel & 0xFF000000u, untouchedAlpha);
    }
  }
}

// The alpha JPEG is written only where it overlaps the colour image, whatever its size, and a
// colour one counts by its grey.
TEST(JpegDecoderTest, JimgAlphaOfAnotherSizeOrInColourIsClippedAndTakenAsGrey) {
  const cFixturePicture colour = GradientPicture(20, 10);
  const cFixturePicture alpha = GreyPicture(30, 6);
  // The 30 x 6 alpha picture is written as a colour JPEG over a 20 x 10 colour picture.
  const std::vector<uint8_t> file = WriteJimg(WriteJpeg(colour, 100, false), WriteJpeg(alpha, 100, false));
  cJpegDecoder decoder(file.data(), file.size());
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(decoder.ReadJimgHeader(width, height));
  cLevel level(width, height);
  ASSERT_TRUE(decoder.DecodeJimg(level.bytes.data(), level.pitch));
  EXPECT_TRUE(level.PaddingUntouched());
  for (uint32_t y = 0; y < 10; ++y) {
    for (uint32_t x = 0; x < 20; ++x) {
      // Only the 20 x 6 overlap takes alpha, read from the alpha picture's 30-pixel rows. Rows 6
      // to 9 keep kUntouched.
      const int expected = y < 6 ? int(alpha.pixels[y * 30 + x] & 0xFF) : kUntouched;
      ASSERT_NEAR(int(level.Texel(x, y) >> 24), expected, 4) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(JpegDecoderTest, JimgLengthsMustStayInsideTheFile) {
  const std::vector<uint8_t> jpeg = WriteJpeg(GradientPicture(8, 8), 90, false);
  std::vector<uint8_t> good = WriteJimg(jpeg, jpeg);
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
  };
  std::vector<uint8_t> colourTooLong = good, alphaTooLong = good;
  // Setting byte 3 of the colour length stretches it past the end of the file.
  colourTooLong[3] = 0x80;
  // The alpha length follows the 4-byte colour length and the colour JPEG. Adding 1 to one of its
  // bytes makes it larger than what remains.
  alphaTooLong[4 + jpeg.size()] += 1;
  const cCase cases[] = {
      {"shorter than a length", {1, 0}},
      {"colour length past the end", colourTooLong},
      {"alpha length past the end", alphaTooLong},
      {"no alpha length", std::vector<uint8_t>(good.begin(), good.begin() + 4 + jpeg.size() + 2)},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cJpegDecoder decoder(c.file.data(), c.file.size());
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(decoder.ReadJimgHeader(width, height));
    cLevel level(8, 8);
    EXPECT_FALSE(decoder.DecodeJimg(level.bytes.data(), level.pitch));
  }
  // The unchanged file is accepted, so each refusal above comes from its altered lengths.
  cJpegDecoder decoder(good.data(), good.size());
  uint32_t width = 0, height = 0;
  EXPECT_TRUE(decoder.ReadJimgHeader(width, height));
}

}  // namespace
