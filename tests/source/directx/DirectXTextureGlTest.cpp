/*
 * Exercises cDirectXTexture against the test device from cGraphicsGlTest. It covers loading images
 * from streams, both through the image codec and through the engine's own PVR and GIM readers, and
 * creating blank textures. It also covers binding and unbinding texture stages, device loss and
 * reset for render targets, assignment, and the free functions MergeAlphaImage and
 * ClearDepthStencil. Every load goes through Load, which hands the constructor a stream whose
 * position is four bytes in, so readers must start at the stream's current position. The fixture
 * saves TextureFormatSetting before each test and restores it afterwards, and switches
 * power-of-two textures off, so cases may change both freely.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/GimFileWriter.h"
#include "fixtures/ImageFileWriters.h"
#include "fixtures/PvrFileWriter.h"
#include "platform/image/D3dxImage.h"
#include "platform/image/GimPixels.h"
#include "platform/render/cTexture.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cImageCodecInitialiser.h"
#include "support/DebugCapture.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/PixelExpect.h"
#include "support/TextureTexels.h"

namespace {

class DirectXTextureGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    // Tests assign TextureFormatSetting directly; the saved value is put back in TearDown so one
    // test's setting does not carry into the next.
    savedSetting = TextureFormatSetting;
  }
  void TearDown() override {
    TextureFormatSetting = savedSetting;
    // ImageKeepsItsRectangleInALargerTexture turns power-of-two sizes on; this puts the device
    // back to sizes as asked.
    cRenderDevice::SetPowerOfTwoTextures(false);
  }

  // The file in a stream, positioned after a few bytes that are not part of it.
  static cMemoryStream StreamAfterPrefix(const std::vector<uint8_t>& file) {
    cMemoryStream stream;
    // Four bytes ahead of the file, followed by the seek to 4, mean a loader that rewinds to the
    // stream's start would read "skip" as its header.
    stream.Write("skip", 4);
    // An empty file adds nothing, leaving a stream of only the prefix with its position at the
    // end; the "empty stream" case relies on this.
    if (!file.empty()) stream.Write(file.data(), uint32_t(file.size()));
    stream.Seek(4, cStream::kBegin);
    return stream;
  }

  // managed chooses the pool: true gave D3DPOOL_MANAGED and false D3DPOOL_SYSTEMMEM in the cases
  // below, while formatCode 0 leaves the format to the file and TextureFormatSetting.
  static std::unique_ptr<cDirectXTexture> Load(const std::vector<uint8_t>& file, int32_t formatCode = 0,
                                               bool managed = true) {
    cMemoryStream stream = StreamAfterPrefix(file);
    return std::make_unique<cDirectXTexture>(stream, formatCode, managed);
  }

  // A managed A8R8G8B8 texture holding the pixels.
  static std::unique_ptr<cDirectXTexture> Filled(uint32_t width, uint32_t height, uint32_t pixel) {
    // Format code 2 is A8R8G8B8, four bytes per texel, so each pixel is copied whole.
    auto texture =
        std::make_unique<cDirectXTexture>(int32_t(width), int32_t(height), 2, D3DPOOL_MANAGED, false);
    const cDirectXTexture::cLock lock = texture->Lock();
    for (uint32_t y = 0; y < height; ++y) {
      // Rows are addressed through the lock's pitch, which may be wider than width * 4.
      for (uint32_t x = 0; x < width; ++x) std::memcpy(lock.bits + size_t(y) * lock.pitch + x * 4, &pixel, 4);
    }
    texture->Unlock();
    return texture;
  }

  int savedSetting = 2;
};

TEST_F(DirectXTextureGlTest, GraphicsDeviceStartsTheImageCodec) {
  MakeGraphics();
  EXPECT_TRUE(cImageCodecInitialiser::IsAlive());
}

TEST_F(DirectXTextureGlTest, LoadedFilesTakeTheirFormatFromTheCodeOrTheSetting) {
  CreateDevice(64, 48);
  const cFixturePicture picture = GradientPicture(30, 20);
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    int32_t setting, code;
    int32_t madeCode;
    bool hasAlpha;
  };
  // madeCode is the format the texture ends up with. PNG, BMP and TGA with code 0 take the setting
  // (2 or 10), and a given code wins over the setting. JPEG stays at 2 whatever the setting or
  // code. The DDS loaded as code 9 reports no alpha, although a created code-9 texture does.
  const cCase cases[] = {
      {"PNG, full quality", WritePng(picture, true), 2, 0, 2, true},
      {"PNG, low memory", WritePng(picture, true), 10, 0, 10, false},
      {"PNG, code given", WritePng(picture, true), 10, 2, 2, true},
      {"PNG as R5G6B5", WritePng(picture, false), 2, 4, 4, false},
      {"PNG as A1R5G5B5", WritePng(picture, true), 2, 5, 5, true},
      {"PNG as A4R4G4B4", WritePng(picture, true), 2, 6, 6, true},
      {"BMP", WriteBmp(picture), 2, 0, 2, true},
      {"TGA", WriteTga(picture, true), 2, 0, 2, true},
      {"DDS DXT5 keeps no alpha flag", WriteDdsFile(picture, D3DFMT_DXT5), 2, 9, 9, false},
      {"JPEG, full quality", WriteJpeg(picture, 90, false), 2, 0, 2, true},
      {"JPEG, low memory", WriteJpeg(picture, 90, false), 10, 0, 2, true},
      {"JPEG, code given", WriteJpeg(picture, 90, false), 2, 4, 2, true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextureFormatSetting = c.setting;
    const std::unique_ptr<cDirectXTexture> texture = Load(c.file, c.code);
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetFormatCode(), c.madeCode);
    EXPECT_EQ(texture->GetLevelDesc().Format, D3DFormatFromTextureFormat(c.madeCode));
    EXPECT_EQ(texture->HasAlpha(), c.hasAlpha);
    // The image rectangle is the picture's own size, 30 by 20, whatever size the level has.
    EXPECT_EQ(texture->GetImageRect().right, 30);
    EXPECT_EQ(texture->GetImageRect().bottom, 20);
    EXPECT_EQ(texture->GetPool(), D3DPOOL_MANAGED);
    // Loaded managed textures are not put on the device list, unlike the default-pool render
    // targets below.
    EXPECT_FALSE(texture->IsOnDeviceList());
  }
}

TEST_F(DirectXTextureGlTest, ImageKeepsItsRectangleInALargerTextureAndTheMatrixScalesToIt) {
  // With power-of-two textures on, the 300 by 200 picture is stored in a 512 by 256 level.
  cRenderDevice::SetPowerOfTwoTextures(true);
  CreateDevice(64, 48);
  TextureFormatSetting = 2;
  const std::unique_ptr<cDirectXTexture> texture = Load(WritePng(GradientPicture(300, 200), true));
  ASSERT_NE(texture->GetTexture(), nullptr);
  EXPECT_EQ(texture->GetLevelDesc().Width, 512u);
  EXPECT_EQ(texture->GetLevelDesc().Height, 256u);
  EXPECT_EQ(texture->GetImageRect().right, 300);
  EXPECT_EQ(texture->GetImageRect().bottom, 200);
  // The matrix maps texture coordinates 0..1 onto the image alone: 300 / 512 = 0.5859375 and 200 /
  // 256 = 0.78125.
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._11, 0.5859375f);
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._22, 0.78125f);
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._33, 1.0f);
  // MemorySize counts the whole level, 512 * 256 * 4 bytes, not just the image.
  EXPECT_EQ(texture->MemorySize(), 512 * 256 * 4);

  // Shrinking the image recomputes the matrix against the same level: 128 / 512 = 0.25 and 64 /
  // 256 = 0.25.
  texture->SetImageSize(128, 64);
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._11, 0.25f);
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._22, 0.25f);
  EXPECT_EQ(texture->GetImageRect().right, 128);
}

TEST_F(DirectXTextureGlTest, JpegTexelsAreItsColoursInBlueGreenRedAlphaOrder) {
  CreateDevice(64, 48);
  const cFixturePicture picture = GradientPicture(100, 50);
  cFixturePicture cmyk = picture;
  // Sets the top two bits of each pixel's alpha byte in the picture handed to WriteCmykJpeg; the
  // expected texels come from CmykJpegColours on the same picture.
  for (uint32_t& pixel : cmyk.pixels) pixel |= 0xC0000000u;
  cFixturePicture grey{2, 1, {0xFF404040u, 0xFFC0C0C0u}};
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<uint32_t> expected;
  };
  std::vector<uint32_t> opaque = picture.pixels;
  // Colour JPEGs carry no alpha, so every texel is expected to be opaque.
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
  const cCase cases[] = {
      {"colour, alpha 255", WriteJpeg(picture, 100, false), opaque},
      {"grey", WriteJpeg(grey, 100, true), grey.pixels},
      {"CMYK converted to colours", WriteCmykJpeg(cmyk, 100), CmykJpegColours(cmyk)},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Unmanaged, so the texture lands in system memory and is still format 2.
    const std::unique_ptr<cDirectXTexture> texture = Load(c.file, 0, false);
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetPool(), D3DPOOL_SYSTEMMEM);
    EXPECT_EQ(texture->GetFormatCode(), 2);
    // Texels are compared channel by channel within a tolerance of 4, over the image's own width.
    ExpectPicturesNear(ImageTexels(*texture), c.expected, uint32_t(texture->GetImageRect().right), 4);
  }
}

TEST_F(DirectXTextureGlTest, FilesNoReaderTakesLeaveTheTextureEmptyWithALogLine) {
  CreateDevice(64, 48);
  const std::vector<uint8_t> jpeg = WriteJpeg(GradientPicture(64, 64), 90, false);
  const std::vector<uint8_t> png = WritePng(GradientPicture(64, 64), true);
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    const char* line;
  };
  // Each failure leaves the object fully empty and logs the loader's result code after the prefix
  // "cDirectXTexture(0): Error: ". The cut PNG fails with a different code from the cut JPEG.
  const cCase cases[] = {
      {"empty stream", {}, "Loading image failed: 80004005"},
      {"no image", std::vector<uint8_t>(100, 0x42), "Loading image failed: 88760b59"},
      {"PNG cut short", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),
       "Loading image failed: 88760b59"},
      {"JPEG data cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
       "Loading image failed: 80004005"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture capture;
    const std::unique_ptr<cDirectXTexture> texture = Load(c.file);
    EXPECT_EQ(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetFormatCode(), 0);
    EXPECT_EQ(texture->GetImageRect().right, 0);
    EXPECT_EQ(texture->GetPool(), cDirectXTexture::kNoPool);
    EXPECT_FALSE(texture->HasAlpha());
    EXPECT_NE(capture.Text().find(std::string("cDirectXTexture(0): Error: ") + c.line), std::string::npos)
        << capture.Text();
  }
  // A stream that was never written to, with no buffer behind it, fails with the same line as the
  // empty one.
  cMemoryStream noBuffer;
  cDebugCapture capture;
  const cDirectXTexture texture(noBuffer, 0, true);
  EXPECT_EQ(texture.GetTexture(), nullptr);
  EXPECT_NE(capture.Text().find("Loading image failed: 80004005"), std::string::npos) << capture.Text();
}

TEST_F(DirectXTextureGlTest, PvrAndGimImagesLoadThroughTheEnginesOwnReaders) {
  CreateDevice(64, 48);
  // Setting 10 gave codec-loaded PNGs format 10; the codes below show the PVR reader takes its
  // format from the file instead.
  TextureFormatSetting = 10;
  // Builds a 3 by 2 PVR whose six pixels all repeat the given bytes, so the first texel shows how
  // one pixel is converted.
  const auto pvr = [](uint32_t type, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 6; ++i) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return WritePvr({52, 3, 2, type, pixels});
  };
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
    int32_t width;
    int32_t code;
    bool hasAlpha;
    std::vector<uint8_t> firstTexel;
  };
  // firstTexel is the first bytes of the locked level. 8888 and 888 swap the first and third bytes
  // into blue, green, red order, and 565 is copied as is. 5551's 16-bit 0xF803 becomes 0xFC01, the
  // low bit moved to the top. 4444's 0x1234 becomes 0x4123, the low nibble moved to the top. The
  // PVRTC case decodes to opaque red in format 2.
  const cCase cases[] = {
      {"PVR RGBA 8888", pvr(0x12, {11, 22, 33, 44}), 3, 2, true, {33, 22, 11, 44}},
      {"PVR RGB 888", pvr(0x15, {11, 22, 33}), 3, 1, false, {33, 22, 11}},
      {"PVR RGB 565", pvr(0x13, {0x34, 0x12}), 3, 4, false, {0x34, 0x12}},
      {"PVR RGBA 5551", pvr(0x11, {0x03, 0xF8}), 3, 5, true, {0x01, 0xFC}},
      {"PVR RGBA 4444", pvr(0x10, {0x34, 0x12}), 3, 6, true, {0x23, 0x41}},
      {"PVRTC, red", WritePvr({44, 4, 2, 0x19, UniformPvrtcLevel(false, 4, 2, 0, PvrtcColourWord(0xFC00, 0xFC00, false))}),
       4, 2, true, {0, 0, 255, 255}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<cDirectXTexture> texture = Load(c.file);
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetFormatCode(), c.code);
    EXPECT_EQ(texture->GetLevelDesc().Format, D3DFormatFromTextureFormat(c.code));
    EXPECT_EQ(texture->HasAlpha(), c.hasAlpha);
    EXPECT_EQ(texture->GetImageRect().right, c.width);
    EXPECT_EQ(texture->GetImageRect().bottom, 2);
    const cDirectXTexture::cLock lock = texture->Lock();
    ASSERT_NE(lock.bits, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(lock.bits, lock.bits + c.firstTexel.size()), c.firstTexel);
    texture->Unlock();
  }

  const cFixturePicture picture = GradientPicture(100, 60);
  cGimFile gim;
  // The 100 by 60 GIM is stored in a 128 by 64 level although this test never asks for
  // power-of-two textures. The matrix scales by 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
  gim.image = {kGim8888, 100, 60, false, 16, 8, 0, PackGimColours(picture.pixels, kGim8888)};
  const std::unique_ptr<cDirectXTexture> texture = Load(WriteGim(gim));
  ASSERT_NE(texture->GetTexture(), nullptr);
  EXPECT_EQ(texture->GetFormatCode(), 2);
  EXPECT_TRUE(texture->HasAlpha());
  EXPECT_EQ(texture->GetLevelDesc().Width, 128u);
  EXPECT_EQ(texture->GetLevelDesc().Height, 64u);
  EXPECT_EQ(texture->GetPool(), D3DPOOL_MANAGED);
  EXPECT_EQ(texture->GetImageRect().right, 100);
  EXPECT_EQ(texture->GetImageRect().bottom, 60);
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._11, 0.78125f);
  EXPECT_FLOAT_EQ(texture->GetTextureMatrix()._22, 0.9375f);
  // Tolerance 0: the 8888 GIM pixels must arrive exactly.
  ExpectPicturesNear(ImageTexels(*texture), picture.pixels, 100, 0);
}

TEST_F(DirectXTextureGlTest, DamagedPvrAndGimFilesFailWithTheLoadLine) {
  CreateDevice(64, 48);
  const std::vector<uint8_t> pvr = WritePvr({52, 4, 4, 0x12, std::vector<uint8_t>(64)});
  cGimFile file;
  file.image = {kGim8888, 4, 4, false, 16, 8, 0, std::vector<uint8_t>(64)};
  cGimFileLayout layout;
  const std::vector<uint8_t> gim = WriteGim(file, &layout);
  std::vector<uint8_t> endlessGim = gim;
  // Zeroing the size byte of the picture block gives a block of size 0, which the reader must
  // reject.
  endlessGim[layout.pictureBlock + cGimFileLayout::kBlockSizeAt] = 0;
  struct cCase {
    const char* name;
    std::vector<uint8_t> file;
  };
  // All four damaged files expect the same logged code, and each leaves the texture with no pool.
  const cCase cases[] = {
      {"PVR header cut short", std::vector<uint8_t>(pvr.begin(), pvr.begin() + 48)},
      {"PVR pixels cut short", std::vector<uint8_t>(pvr.begin(), pvr.end() - 1)},
      {"GIM pixels cut short", std::vector<uint8_t>(gim.begin(), gim.end() - 1)},
      {"GIM picture block of size 0", endlessGim},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture capture;
    const std::unique_ptr<cDirectXTexture> texture = Load(c.file);
    EXPECT_EQ(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetPool(), cDirectXTexture::kNoPool);
    EXPECT_NE(capture.Text().find("cDirectXTexture(0): Error: Loading image failed: 88760b59"), std::string::npos)
        << capture.Text();
  }
}

TEST_F(DirectXTextureGlTest, CreationOfFormatsTheDeviceRefusesLogsAndLeavesItEmpty) {
  CreateDevice(64, 48);
  // Codes 7 and 8 (V8U8 and YUY2 in the format table) are refused by the device, which logs the
  // creation result with the requested width and height.
  for (int32_t code : {7, 8}) {
    SCOPED_TRACE(code);
    cDebugCapture capture;
    const cDirectXTexture texture(16, 8, code, D3DPOOL_MANAGED, false);
    EXPECT_EQ(texture.GetTexture(), nullptr);
    EXPECT_EQ(texture.GetPool(), cDirectXTexture::kNoPool);
    EXPECT_NE(capture.Text().find("Create texture failed ( 8876086a ) w: 16, h: 8"), std::string::npos)
        << capture.Text();
  }
}

TEST_F(DirectXTextureGlTest, CreatedTexturesAndTheirMemorySize) {
  CreateDevice(64, 48);
  struct cCase {
    int32_t code;
    bool hasAlpha;
    int32_t memorySize;
  };
  // Each size is 64 * 32 texels times the bytes per texel: 4 for codes 2, 3, 9 and 10, and 2 for
  // codes 4 and 6. Of these, codes 2, 6 and 9 report alpha.
  const cCase cases[] = {{2, true, 64 * 32 * 4}, {3, false, 64 * 32 * 4}, {4, false, 64 * 32 * 2},
                         {6, true, 64 * 32 * 2}, {9, true, 64 * 32 * 4},  {10, false, 64 * 32 * 4}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.code);
    const cDirectXTexture texture(64, 32, c.code, D3DPOOL_MANAGED, false);
    ASSERT_NE(texture.GetTexture(), nullptr);
    EXPECT_EQ(texture.HasAlpha(), c.hasAlpha);
    EXPECT_EQ(texture.MemorySize(), c.memorySize);
    // A created texture's image fills its level, so the matrix stays the identity.
    EXPECT_EQ(texture.GetTextureMatrix()._11, 1.0f);
  }
}

TEST_F(DirectXTextureGlTest, BindStageSetsAddressingMatrixAndTextureAndMasksOnHigherStages) {
  CreateDevice(64, 48);
  const std::unique_ptr<cDirectXTexture> texture = Filled(8, 8, 0xFF808080u);
  // The 4 by 2 image in an 8 by 8 level makes the matrix scale by 4 / 8 = 0.5 and 2 / 8 = 0.25.
  texture->SetImageSize(4, 2);
  const cDeviceState& state = Device().State();
  // Stage 0's colour op and bound flag are captured before binding, to show BindStage leaves them
  // alone.
  const uint32_t stage0ColourOp = state.stageStates[0][D3DTSS_COLOROP];
  const bool stage0Bound = StageBound[0];
  for (uint32_t stage = 0; stage < kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    texture->BindStage(stage, D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR);
    EXPECT_EQ(state.samplerStates[stage][D3DSAMP_ADDRESSU], D3DTADDRESS_CLAMP);
    EXPECT_EQ(state.samplerStates[stage][D3DSAMP_ADDRESSV], D3DTADDRESS_MIRROR);
    EXPECT_FLOAT_EQ(state.textureMatrices[stage]._11, 0.5f);
    EXPECT_FLOAT_EQ(state.textureMatrices[stage]._22, 0.25f);
    EXPECT_EQ(state.stageStates[stage][D3DTSS_TEXTURETRANSFORMFLAGS], D3DTTFF_COUNT2);
    EXPECT_EQ(state.textures[stage], texture->GetTexture());
    // Only stages above 0 get their colour and alpha ops set and their StageBound flag raised.
    if (stage == 0) {
      EXPECT_EQ(state.stageStates[0][D3DTSS_COLOROP], stage0ColourOp);
      EXPECT_EQ(StageBound[0], stage0Bound);
    } else {
      EXPECT_TRUE(StageBound[stage]);
      EXPECT_EQ(state.stageStates[stage][D3DTSS_COLOROP], D3DTOP_SELECTARG1);
      EXPECT_EQ(state.stageStates[stage][D3DTSS_ALPHAOP], D3DTOP_MODULATE);
    }
  }
  cRenderRecord& record = Record();
  // Binding stage 8 makes no device call at all.
  texture->BindStage(8, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  EXPECT_TRUE(record.Calls().empty());
}

TEST_F(DirectXTextureGlTest, UnbindingLeavesStageZeroAndUnboundStagesAlone) {
  CreateDevice(64, 48);
  graphics->BeginFrame();  // clears the stage flags
  const std::unique_ptr<cDirectXTexture> texture = Filled(4, 4, 0xFFFFFFFFu);
  texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  texture->BindStage(2, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  cRenderRecord& record = Record();
  // Stage 0, stage 3 (never bound) and stage 9 all return without a device call.
  UnbindTextureStage(0);
  UnbindTextureStage(3);
  UnbindTextureStage(9);
  EXPECT_TRUE(record.Calls().empty());
  const cDeviceState& state = Device().State();
  EXPECT_EQ(state.textures[0], texture->GetTexture());
  // Unbinding a bound higher stage clears its texture and disables both ops, but does not lower
  // its StageBound flag.
  UnbindTextureStage(2);
  EXPECT_EQ(state.textures[2], nullptr);
  EXPECT_EQ(state.stageStates[2][D3DTSS_COLOROP], D3DTOP_DISABLE);
  EXPECT_EQ(state.stageStates[2][D3DTSS_ALPHAOP], D3DTOP_DISABLE);
  EXPECT_TRUE(StageBound[2]);  // the flag stays set
}

TEST_F(DirectXTextureGlTest, DestroyingAnyTextureEmptiesEveryStage) {
  CreateDevice(64, 48);
  const std::unique_ptr<cDirectXTexture> kept = Filled(4, 4, 0xFFFFFFFFu);
  for (uint32_t stage = 0; stage < kStageCount; ++stage)
    kept->BindStage(stage, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  // Stage 1's colour op is kept to show that the sweep below leaves stage ops alone.
  const uint32_t stage1ColourOp = Device().State().stageStates[1][D3DTSS_COLOROP];
  // A different, never-bound texture is created and destroyed at once. Its destruction alone
  // clears the texture and the StageBound flag on every stage, including the stages holding kept.
  std::make_unique<cDirectXTexture>(4, 4, 2, D3DPOOL_MANAGED, false).reset();
  for (uint32_t stage = 0; stage < kStageCount; ++stage) {
    EXPECT_EQ(Device().State().textures[stage], nullptr) << stage;
    EXPECT_FALSE(StageBound[stage]) << stage;
  }
  EXPECT_EQ(Device().State().stageStates[1][D3DTSS_COLOROP], stage1ColourOp);
}

TEST_F(DirectXTextureGlTest, RenderTargetIsEmptyBetweenLostAndReset) {
  CreateDevice(64, 48);
  // A render target in the default pool is put on the device list, so it hears of loss and reset.
  cDirectXTexture target(32, 16, 2, D3DPOOL_DEFAULT, true);
  ASSERT_TRUE(target.IsOnDeviceList());
  target.BindStage(1, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  // On loss the texture is released, and the stage it was bound to is emptied and its flag
  // lowered.
  NotifyDeviceObjectsLost();
  EXPECT_EQ(target.GetTexture(), nullptr);
  EXPECT_EQ(Device().State().textures[1], nullptr);
  EXPECT_FALSE(StageBound[1]);
  // Reset recreates the texture at its old size, again as a render target.
  NotifyDeviceObjectsReset();
  ASSERT_NE(target.GetTexture(), nullptr);
  EXPECT_EQ(target.GetTexture()->GetLevelDesc().Width, 32u);
  EXPECT_TRUE(target.GetTexture()->IsRenderTarget());
  // Render targets cannot be locked: the lock record says so.
  EXPECT_EQ(target.Lock().bits, nullptr);
}

TEST_F(DirectXTextureGlTest, AssignmentSharesTheTextureAndKeepsTheDeviceListTrue) {
  CreateDevice(64, 48);
  auto target = std::make_unique<cDirectXTexture>(32, 16, 2, D3DPOOL_DEFAULT, true);
  cDirectXTexture copy;
  // Assign shares the texture pointer and copies the pool and format. Because the source is
  // listed, the copy is added to the device list too.
  copy.Assign(*target);
  EXPECT_EQ(copy.GetTexture(), target->GetTexture());
  EXPECT_EQ(copy.GetPool(), D3DPOOL_DEFAULT);
  EXPECT_EQ(copy.GetFormatCode(), 2);
  EXPECT_TRUE(copy.IsOnDeviceList());
  // Removal returning true proves the listing; the copy is put back so it is still listed for the
  // rest of the test.
  EXPECT_TRUE(RemoveDeviceObject(&copy));  // it really is listed
  AddDeviceObject(&copy);

  // Assigning an empty texture drops the pointer, the pool and the listing.
  target->Assign(cDirectXTexture());
  EXPECT_EQ(target->GetTexture(), nullptr);
  EXPECT_EQ(target->GetPool(), cDirectXTexture::kNoPool);
  EXPECT_FALSE(target->IsOnDeviceList());
  EXPECT_FALSE(RemoveDeviceObject(target.get()));
  target.reset();
  // copy is emptied too, so neither object is on the list before the reset.
  copy.Assign(cDirectXTexture());
  // Nothing that left is reached by a reset.
  ASSERT_TRUE(graphics->ResetDevice(graphics->GetCurrentMode()));
}

TEST_F(DirectXTextureGlTest, MergeAlphaImageWritesTheMeanOfTheAlphaImagesColours) {
  CreateDevice(64, 48);
  // A 4 by 3 colour texture and a larger 8 by 4 alpha texture.
  const std::unique_ptr<cDirectXTexture> colour = Filled(4, 3, 0x11223344u);
  // Blue 0x10, green 0x20, red 0x60: the mean is 0x30.
  const std::unique_ptr<cDirectXTexture> alpha = Filled(8, 4, 0xFF602010u);
  // With a height of 2, only the first two rows get the mean in their alpha byte, across all four
  // columns. The colour bytes 0x223344 are kept, and row 2 keeps alpha 0x11.
  ASSERT_TRUE(MergeAlphaImage(*alpha->GetTexture(), *colour->GetTexture(), 3, 2));
  const std::vector<uint32_t> texels = ImageTexels(*colour);
  for (uint32_t y = 0; y < 3; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(texels[y * 4 + x], y < 2 ? 0x30223344u : 0x11223344u) << x << ", " << y;
    }
  }
  // Heights beyond the textures are held to them.
  EXPECT_TRUE(MergeAlphaImage(*alpha->GetTexture(), *colour->GetTexture(), 100, 100));
  // Texel 11 is x 3, y 2, in the last row, which is now merged too.
  EXPECT_EQ(ImageTexels(*colour)[11], 0x30223344u);
}

TEST_F(DirectXTextureGlTest, MergeAlphaImageRefusesFormatsItCannotMergeAndUnlockableTextures) {
  CreateDevice(64, 48);
  const std::unique_ptr<cDirectXTexture> colour = Filled(4, 4, 0x11223344u);
  const std::unique_ptr<cDirectXTexture> alpha = Filled(4, 4, 0xFF602010u);
  // Code 4 is 16-bit, code 10 is compressed, and the render target cannot be locked; the cases use
  // each of them as alpha, colour or both.
  const cDirectXTexture sixteenBits(4, 4, 4, D3DPOOL_MANAGED, false);
  const cDirectXTexture compressed(4, 4, 10, D3DPOOL_MANAGED, false);
  const cDirectXTexture target(4, 4, 2, D3DPOOL_DEFAULT, true);
  struct cCase {
    const char* name;
    cTexture& alpha;
    cTexture& colour;
  };
  // Passing the same texture as both alpha and colour is refused too.
  const cCase cases[] = {
      {"16-bit colour", *alpha->GetTexture(), *sixteenBits.GetTexture()},
      {"16-bit alpha", *sixteenBits.GetTexture(), *colour->GetTexture()},
      {"compressed alpha", *compressed.GetTexture(), *colour->GetTexture()},
      {"render-target colour", *alpha->GetTexture(), *target.GetTexture()},
      {"render-target alpha", *target.GetTexture(), *colour->GetTexture()},
      {"one texture for both", *colour->GetTexture(), *colour->GetTexture()},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(MergeAlphaImage(c.alpha, c.colour, 4, 4));
    EXPECT_EQ(ImageTexels(*colour)[0], 0x11223344u);  // untouched, and not left locked
  }
}

TEST_F(DirectXTextureGlTest, ClearDepthStencilClearsOnlyDepthAndStencil) {
  CreateDevice(64, 48);
  cRenderRecord& record = Record();
  // This call records exactly one Clear, with only the depth and stencil flags, so the colour
  // target is left as it was.
  ClearDepthStencil();
  ASSERT_EQ(record.Calls().size(), 1u);
  EXPECT_EQ(record.Calls()[0].call, eRecordedCall::Clear);
  EXPECT_EQ(record.Calls()[0].state, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
}

}  // namespace
