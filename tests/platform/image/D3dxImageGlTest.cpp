/*
 * Checks the D3DX-style texture helpers against a device from the cRenderGlTest fixture. Image
 * files held in memory are loaded into textures, resized, converted between pixel formats and
 * colour-keyed; they are also saved back as DDS and refused when the file, size or format cannot
 * be handled. Load wraps the loader with one mip level, no filtering and no colour key, and uses
 * the same value for width and height. LevelPixels locks level 0 and turns whatever format it
 * holds into 0xAARRGGBB words, so any two textures can be compared. Calls expected to log run
 * under cDebugCapture, whose text some tests search.
 */
#include <gtest/gtest.h>

#include "fixtures/ImageFileWriters.h"
#include "platform/image/D3dxImage.h"
#include "platform/image/cImage.h"
#include "platform/render/RenderGlTestSupport.h"
#include "platform/render/TextureFormats.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"

namespace {

class D3dxImageGlTest : public cRenderGlTest {
 protected:
  HRESULT Load(const std::vector<uint8_t>& file, uint32_t side, D3DFORMAT format,
               std::shared_ptr<cTexture>* texture, D3DXIMAGE_INFO* info = nullptr) {
    // Passes side as both width and height; D3DX_DEFAULT and D3DX_DEFAULT_NONPOW2 let the file's
    // own size decide, as the sizing test shows.
    return D3DXCreateTextureFromFileInMemoryEx(device.get(), file.data(), file.size(), side, side, 1, 0,
                                               format, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                               info, nullptr, texture);
  }

  // The level's pixels as 0xAARRGGBB words.
  static std::vector<uint32_t> LevelPixels(cTexture& texture) {
    const D3DSURFACE_DESC& desc = texture.GetLevelDesc();
    D3DLOCKED_RECT locked;
    // A null rectangle locks the whole level.
    EXPECT_EQ(texture.LockRect(0, &locked, nullptr, 0), D3D_OK);
    const uint8_t* bits = static_cast<const uint8_t*>(locked.pBits);
    cImage image;
    // The byte count comes from TextureLayout rather than width times four, so compressed formats
    // such as DXT3 hand over their block data at its real size.
    image.Assign(desc.Width, desc.Height, desc.Format,
                 {bits, bits + TextureLayout(desc.Format, desc.Width, desc.Height).Size()});
    texture.UnlockRect(0);
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(image.Pixels(pixels));
    return pixels;
  }
};

// info reports the file's 300 x 200 in every case, while the level follows the request. It is kept
// as is, rounded up to the powers of two 512 x 256, or cut to 100 x 100 with no scaling because
// filtering is off.
TEST_F(D3dxImageGlTest, SizesFollowTheRequest) {
  const cFixturePicture picture = GradientPicture(300, 200);
  const std::vector<uint8_t> png = WritePng(picture, true);
  struct cCase {
    const char* name;
    uint32_t side;
    uint32_t width, height;
  };
  for (const cCase& c :
       {cCase{"own size", D3DX_DEFAULT_NONPOW2, 300, 200}, cCase{"powers of two", D3DX_DEFAULT, 512, 256},
        cCase{"cut to a given size", 100, 100, 100}}) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<cTexture> texture;
    D3DXIMAGE_INFO info;
    ASSERT_EQ(Load(png, c.side, D3DFMT_A8R8G8B8, &texture, &info), D3D_OK);
    EXPECT_EQ(info.Width, 300u);
    EXPECT_EQ(info.Height, 200u);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
    const D3DSURFACE_DESC& desc = texture->GetLevelDesc();
    ASSERT_EQ(desc.Width, c.width);
    ASSERT_EQ(desc.Height, c.height);
    std::vector<uint32_t> pixels = LevelPixels(*texture);
    for (uint32_t y = 0; y < c.height; ++y) {
      for (uint32_t x = 0; x < c.width; ++x) {
        // Texels outside the source picture must be 0, so in the 512 x 256 case texel (300, 0) and
        // every row from 200 down are transparent black.
        uint32_t expected = x < 300 && y < 200 ? picture.pixels[y * 300 + x] : 0;
        ASSERT_EQ(pixels[y * c.width + x], expected) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

// A tolerance of -1 checks only the format that was made, 0 demands exact pixels, and 16 allows
// for the loss of DXT compression. D3DFMT_UNKNOWN keeps the file's own format, turning TGA into
// A8R8G8B8 and leaving DDS DXT1 as DXT1.
TEST_F(D3dxImageGlTest, ImagesBecomeTheRequestedFormat) {
  const cFixturePicture picture = GradientPicture(62, 38);
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    D3DFORMAT asked, made;
    int tolerance;
  };
  const cCase cases[] = {
      {"PNG as DXT3", WritePng(picture, true), D3DFMT_DXT3, D3DFMT_DXT3, 16},
      {"PNG as A4R4G4B4", WritePng(picture, true), D3DFMT_A4R4G4B4, D3DFMT_A4R4G4B4, -1},
      {"TGA in its own format", WriteTga(picture, true), D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8, 0},
      {"JPEG as A8R8G8B8", WriteJpeg(picture, 100, false), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, -1},
      {"DDS DXT1 in its own format", WriteDdsFile(picture, D3DFMT_DXT1), D3DFMT_UNKNOWN, D3DFMT_DXT1, -1},
      {"DDS A8R8G8B8 as DXT5", WriteDdsFile(picture, D3DFMT_A8R8G8B8), D3DFMT_DXT5, D3DFMT_DXT5, 16},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<cTexture> texture;
    ASSERT_EQ(Load(c.file, D3DX_DEFAULT_NONPOW2, c.asked, &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelDesc().Format, c.made);
    // 62 is the picture's width, used to walk both pixel lists row by row.
    if (c.tolerance >= 0) ExpectPicturesNear(LevelPixels(*texture), picture.pixels, 62, c.tolerance);
  }
}

TEST_F(D3dxImageGlTest, ColourKeyedPixelsBecomeTransparentBlack) {
  // The third pixel differs from the key 0xFFFF00FF only in alpha, 0x80 instead of 0xFF, so it
  // shows that alpha takes part in the match.
  const cFixturePicture picture{3, 1, {0xFFFF00FFu, 0xFF00FF00u, 0x80FF00FFu}};
  const std::vector<uint8_t> png = WritePng(picture, true);
  std::shared_ptr<cTexture> texture;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), png.data(), png.size(), D3DX_DEFAULT_NONPOW2,
                                                D3DX_DEFAULT_NONPOW2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFFFF00FFu, nullptr,
                                                nullptr, &texture),
            D3D_OK);
  // Only the exact colour, alpha included, is keyed out.
  EXPECT_EQ(LevelPixels(*texture), (std::vector<uint32_t>{0, 0xFF00FF00u, 0x80FF00FFu}));
}

// Loading the saved DDS with D3DFMT_UNKNOWN lets its header decide the format. The round trip must
// therefore keep both the format and every texel, for a plain format and for a block-compressed
// one.
TEST_F(D3dxImageGlTest, SavedDdsLoadsBackUnchanged) {
  const cFixturePicture picture = GradientPicture(24, 16);
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_DXT3}) {
    SCOPED_TRACE(format);
    std::shared_ptr<cTexture> original, loaded;
    ASSERT_EQ(Load(WritePng(picture, true), D3DX_DEFAULT_NONPOW2, format, &original), D3D_OK);
    std::vector<uint8_t> dds;
    ASSERT_EQ(D3DXSaveTextureToFileInMemory(&dds, D3DXIFF_DDS, original, nullptr), D3D_OK);
    ASSERT_EQ(Load(dds, D3DX_DEFAULT_NONPOW2, D3DFMT_UNKNOWN, &loaded), D3D_OK);
    EXPECT_EQ(loaded->GetLevelDesc().Format, format);
    EXPECT_EQ(LevelPixels(*loaded), LevelPixels(*original));
  }
}

// A render target in the default pool and an R5G6B5 texture are both refused, the latter for DDS
// and PNG alike. A refused save leaves the output vector empty.
TEST_F(D3dxImageGlTest, SavingRefusesWhatItCannotWrite) {
  std::shared_ptr<cTexture> target, plain;
  ASSERT_EQ(D3DXCreateTexture(device.get(), 8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                              &target),
            D3D_OK);
  ASSERT_EQ(D3DXCreateTexture(device.get(), 8, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &plain), D3D_OK);
  cDebugCapture capture;
  std::vector<uint8_t> file;
  EXPECT_NE(D3DXSaveTextureToFileInMemory(&file, D3DXIFF_DDS, target, nullptr), D3D_OK);
  EXPECT_NE(D3DXSaveTextureToFileInMemory(&file, D3DXIFF_DDS, plain, nullptr), D3D_OK);
  EXPECT_NE(D3DXSaveTextureToFileInMemory(&file, D3DXIFF_PNG, plain, nullptr), D3D_OK);
  EXPECT_TRUE(file.empty());
}

// The texture pointer is set exactly when the call returns D3D_OK. A zero width or one above the
// maximum is an invalid call, while V8U8 fails as not available because it has no layout.
TEST_F(D3dxImageGlTest, CreateTextureTakesDefaultsAndRefusesBadSizes) {
  D3DCAPS9 caps;
  device->GetDeviceCaps(&caps);
  struct cCase {
    const char* name;
    uint32_t width, height;
    D3DFORMAT format;
    HRESULT result;
  };
  const cCase cases[] = {
      {"default size", D3DX_DEFAULT, D3DX_DEFAULT, D3DFMT_A8R8G8B8, D3D_OK},
      {"DXT3", 64, 32, D3DFMT_DXT3, D3D_OK},
      {"width 0", 0, 16, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
      {"above the maximum", caps.MaxTextureWidth + 1, 16, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
      {"format without a layout", 16, 16, D3DFMT_V8U8, D3DERR_NOTAVAILABLE},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<cTexture> texture;
    EXPECT_EQ(D3DXCreateTexture(device.get(), c.width, c.height, 1, 0, c.format, D3DPOOL_MANAGED, &texture),
              c.result);
    EXPECT_EQ(texture != nullptr, c.result == D3D_OK);
  }
  // D3DX_DEFAULT for both sides yields a 256-wide level.
  std::shared_ptr<cTexture> texture;
  ASSERT_EQ(D3DXCreateTexture(device.get(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                              D3DPOOL_MANAGED, &texture),
            D3D_OK);
  EXPECT_EQ(texture->GetLevelDesc().Width, 256u);
}

// Each bad input must fail, leave the texture null and log a line containing Error:. The truncated
// PNG keeps only the first half of a valid file, and the no-image case is 100 bytes of 0x42.
TEST_F(D3dxImageGlTest, BadFilesGiveNoTexture) {
  D3DCAPS9 caps;
  device->GetDeviceCaps(&caps);
  // One DXT1 block row wider than the device allows: small enough to hold, too wide to make.
  const std::vector<uint8_t> tooWide =
      WriteDdsFile(GradientPicture(caps.MaxTextureWidth + 4, 4), D3DFMT_DXT1);
  const std::vector<uint8_t> png = WritePng(GradientPicture(300, 200), true);
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    D3DFORMAT format;
  };
  const cCase cases[] = {
      {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), D3DFMT_A8R8G8B8},
      {"wider than the device", tooWide, D3DFMT_UNKNOWN},
      {"format without a layout", png, D3DFMT_YUY2},
      {"no image", std::vector<uint8_t>(100, 0x42), D3DFMT_A8R8G8B8},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture capture;
    std::shared_ptr<cTexture> texture;
    EXPECT_NE(Load(c.file, D3DX_DEFAULT_NONPOW2, c.format, &texture), D3D_OK);
    EXPECT_EQ(texture, nullptr);
    EXPECT_NE(capture.Text().find("Error:"), std::string::npos) << capture.Text();
  }
  D3DXIMAGE_INFO info;
  // Null data with size 0 must be reported as an invalid call without needing any file.
  EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(nullptr, 0, &info), D3DERR_INVALIDCALL);
}

}  // namespace
