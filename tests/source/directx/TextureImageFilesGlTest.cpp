// Image files of the kinds artists hand in, each read through every path the engine has: the image
// information call, the D3DX texture loader (own size, A8R8G8B8) and the engine's texture load.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "platform/image/D3dxImage.h"
#include "platform/render/cTexture.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/cDirectXTexture.h"
#include "support/DebugCapture.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/PixelExpect.h"
#include "support/TextureTexels.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

cFixturePicture Opaque(cFixturePicture picture) {
  for (uint32_t& pixel : picture.pixels) pixel |= kOpaque;
  return picture;
}

cBmpFormat Palette(uint32_t headerSize, uint16_t bits, uint32_t colours, bool topDown) {
  cBmpFormat format;
  format.headerSize = headerSize;
  format.bits = bits;
  format.palette = PaletteColours(colours);
  format.topDown = topDown;
  return format;
}

// A compressed BMP (RLE codes, or any other compression's data) of a 16-colour palette.
cBmpFormat Coded(uint32_t compression, uint16_t bits, std::vector<uint8_t> codes) {
  cBmpFormat format = Palette(40, bits, 16, false);
  format.compression = compression;
  format.coded = std::move(codes);
  return format;
}

cBmpFormat Plain(uint16_t bits, bool topDown) {
  cBmpFormat format;
  format.bits = bits;
  format.topDown = topDown;
  return format;
}

// Pixels with transparency where they equal the key.
std::vector<uint32_t> Keyed(const cFixturePicture& picture, uint32_t key) {
  std::vector<uint32_t> pixels;
  for (uint32_t pixel : picture.pixels) pixels.push_back((pixel & 0xFFFFFFu) == key ? key : pixel | kOpaque);
  return pixels;
}

// A row of the table: a file and the picture every path must give (as an A8R8G8B8 texture holds
// it), or, for a file that is refused, what its log line must name.
struct cFileCase {
  const char* name = nullptr;
  std::vector<uint8_t> file;
  D3DFORMAT format = D3DFMT_UNKNOWN;  // what the information call reports
  uint32_t width = 0;
  std::vector<uint32_t> pixels;
  int tolerance = 0;
  const char* refusal = nullptr;
};

cFileCase Refused(const char* name, std::vector<uint8_t> file, const char* reason) {
  cFileCase refused;
  refused.name = name;
  refused.file = std::move(file);
  refused.refusal = reason;
  return refused;
}

std::vector<cFileCase> FileCases() {
  const cFixturePicture gradient = GradientPicture(5, 3), opaque = Opaque(gradient);
  const cFixturePicture two = PalettePicture(5, 3, PaletteColours(2)),
                        sixteen = PalettePicture(5, 3, PaletteColours(16)),
                        forty = PalettePicture(9, 5, PaletteColours(40));
  const std::vector<uint32_t> colours = PaletteColours(16);
  const auto colour = [&](size_t index) { return kOpaque | colours[index]; };
  const cFixturePicture sixByThree{6, 3, {}}, fiveByTwo{5, 2, {}}, fourByTwo{4, 2, {}};
  const cFixturePicture keyedRgb{3, 2, {0xFF102030u, 0xFF405060u, 0xFF102030u, 0xFF708090u, 0xFF102031u, 0}};
  const cFixturePicture keyedGrey{3, 1, {0xFF101010u, 0xFF808080u, 0xFF101010u}};
  cFixturePicture cmyk = GradientPicture(16, 8);
  for (uint32_t& pixel : cmyk.pixels) pixel |= 0xC0000000u;
  const cFixturePicture tga = GradientPicture(4, 3);
  const cFixturePicture eightByEight = GradientPicture(8, 8);
  return {
      // Rows stored top first (a negative height).
      {"top-down 1-bit BMP", WriteBmp(two, Palette(40, 1, 2, true)), D3DFMT_X8R8G8B8, 5, two.pixels},
      {"top-down 4-bit BMP", WriteBmp(sixteen, Palette(40, 4, 16, true)), D3DFMT_X8R8G8B8, 5, sixteen.pixels},
      {"top-down 8-bit BMP", WriteBmp(forty, Palette(40, 8, 40, true)), D3DFMT_X8R8G8B8, 9, forty.pixels},
      {"top-down 24-bit BMP", WriteBmp(opaque, Plain(24, true)), D3DFMT_X8R8G8B8, 5, opaque.pixels},
      {"top-down 32-bit BMP", WriteBmp(opaque, Plain(32, true)), D3DFMT_X8R8G8B8, 5, opaque.pixels},
      // Transparency keys.
      {"RGB PNG with a key", WriteKeyedPng(keyedRgb, false, 0x102030u), D3DFMT_A8R8G8B8, 3,
       Keyed(keyedRgb, 0x102030u)},
      {"grey PNG with a key", WriteKeyedPng(keyedGrey, true, 0x10), D3DFMT_A8R8G8B8, 3,
       Keyed(keyedGrey, 0x101010u)},
      // OS/2 core headers: 3-byte palette entries, as many as fit before the pixels.
      {"OS/2 1-bit BMP", WriteBmp(two, Palette(12, 1, 2, false)), D3DFMT_X8R8G8B8, 5, two.pixels},
      {"OS/2 4-bit BMP", WriteBmp(sixteen, Palette(12, 4, 16, false)), D3DFMT_X8R8G8B8, 5, sixteen.pixels},
      {"OS/2 8-bit BMP", WriteBmp(forty, Palette(12, 8, 40, false)), D3DFMT_X8R8G8B8, 9, forty.pixels},
      // Run-length coded rows, bottom row first. The RLE8 file's delta skips two pixels, which stay
      // transparent.
      {"RLE8 BMP",
       WriteBmp(sixByThree,
                Coded(cBmpFormat::kRle8, 8,
                      {3, 1, 0, 3, 2, 3, 1, 0, 0, 0,  // run, odd absolute run with its pad, end of row
                       0, 2, 2, 0, 4, 2, 0, 0,        // delta two right, run, end of row
                       6, 3, 0, 1})),                 // run, end of picture
       D3DFMT_A8R8G8B8,
       6,
       {colour(3), colour(3), colour(3), colour(3), colour(3), colour(3),  //
        0, 0, colour(2), colour(2), colour(2), colour(2),                  //
        colour(1), colour(1), colour(1), colour(2), colour(3), colour(1)}},
      {"RLE4 BMP",
       WriteBmp(fiveByTwo, Coded(cBmpFormat::kRle4, 4,
                                 {5, 0x12, 0, 0,              // a run of two alternating colours
                                  0, 5, 0x34, 0x56, 0x70, 0,  // absolute nibbles, padded to a word
                                  0, 1})),
       D3DFMT_X8R8G8B8,
       5,
       {colour(3), colour(4), colour(5), colour(6), colour(7),  //
        colour(1), colour(2), colour(1), colour(2), colour(1)}},
      // Pixels stored right to left (image descriptor bit 4), bottom row or top row first.
      {"right-to-left TGA", WriteTga(tga, true, true, false), D3DFMT_A8R8G8B8, 4, tga.pixels},
      {"right-to-left top-first TGA", WriteTga(tga, false, true, true), D3DFMT_X8R8G8B8, 4,
       Opaque(tga).pixels},
      // Four components become colours on every path.
      {"CMYK JPEG", WriteCmykJpeg(cmyk, 100), D3DFMT_X8R8G8B8, 16, CmykJpegColours(cmyk), 6},
      // A 32-bit BMP without masks: the fourth byte is padding.
      {"32-bit BMP", WriteBmp(gradient, Plain(32, false)), D3DFMT_X8R8G8B8, 5, opaque.pixels},
      // Refusals name their reason.
      Refused("PNG of 20000 x 20000", WithPngSize(WritePng(eightByEight, false), 20000, 20000),
              "20000 x 20000"),
      Refused("RLE8 run past the right edge", WriteBmp(fourByTwo, Coded(cBmpFormat::kRle8, 8, {5, 1, 0, 1})),
              "past the right edge"),
      Refused("RLE4 delta past the last row",
              WriteBmp(fourByTwo, Coded(cBmpFormat::kRle4, 4, {0, 2, 0, 3, 0, 1})), "past the last row"),
      Refused("RLE8 data cut short", WriteBmp(fourByTwo, Coded(cBmpFormat::kRle8, 8, {4, 1, 0, 0, 2})),
              "cut short"),
      Refused("BMP holding a JPEG", WriteBmp(fourByTwo, Coded(4, 0, {})), "compression 4"),
  };
}

class TextureImageFilesGlTest : public cGraphicsGlTest {
 protected:
  static std::unique_ptr<cDirectXTexture> EngineLoad(const std::vector<uint8_t>& file) {
    cMemoryStream stream;
    stream.Write(file.data(), uint32_t(file.size()));
    stream.Seek(0, cStream::kBegin);
    return std::make_unique<cDirectXTexture>(stream, 0, true);
  }

  static std::vector<uint32_t> LevelPixels(cTexture& texture) {
    const D3DSURFACE_DESC& desc = texture.GetLevelDesc();
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture.LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::vector<uint32_t> pixels(size_t(desc.Width) * desc.Height);
    std::memcpy(pixels.data(), locked.pBits, pixels.size() * 4);
    texture.UnlockRect(0);
    return pixels;
  }

  // Every path, one row: a failed assertion ends the row only.
  void CheckFile(const cFileCase& c) {
    cDebugCapture capture;
    D3DXIMAGE_INFO info;
    const HRESULT infoResult = D3DXGetImageInfoFromFileInMemory(c.file.data(), c.file.size(), &info);
    std::shared_ptr<cTexture> texture;
    const HRESULT loaded = D3DXCreateTextureFromFileInMemoryEx(
        &Device(), c.file.data(), c.file.size(), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 0,
        D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr, nullptr, &texture);
    const std::unique_ptr<cDirectXTexture> engineTexture = EngineLoad(c.file);
    if (c.refusal != nullptr) {
      EXPECT_NE(loaded, D3D_OK);
      EXPECT_EQ(engineTexture->GetTexture(), nullptr);
      EXPECT_NE(capture.Text().find(c.refusal), std::string::npos) << capture.Text();
      return;
    }
    ASSERT_EQ(infoResult, D3D_OK) << capture.Text();
    EXPECT_EQ(info.Width, c.width);
    EXPECT_EQ(info.Height, uint32_t(c.pixels.size()) / c.width);
    EXPECT_EQ(info.Format, c.format);
    ASSERT_EQ(loaded, D3D_OK) << capture.Text();
    ExpectPicturesNear(LevelPixels(*texture), c.pixels, c.width, c.tolerance);
    ASSERT_NE(engineTexture->GetTexture(), nullptr) << capture.Text();
    ExpectPicturesNear(ImageTexels(*engineTexture), c.pixels, c.width, c.tolerance);
  }
};

TEST_F(TextureImageFilesGlTest, EveryPathGivesThePictureOrNamesWhatIsWrong) {
  CreateDevice(64, 48);
  for (const cFileCase& c : FileCases()) {
    SCOPED_TRACE(c.name);
    CheckFile(c);
  }
}

}  // namespace
