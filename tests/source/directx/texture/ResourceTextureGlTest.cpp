/*
 * Tests the texture resource kinds on a GL test device: which kind each extension yields and
 * whether it is compressed when packed, the shared texture map and memory reporting, and JIMG and
 * AIMG files that merge a separate alpha image into a colour image. It also covers DXT3 output at
 * the low-memory setting, damaged and missing files, reloading on a quality change, and textures
 * read back from a packed archive. The fixture creates a 64 by 48 device and pins the global
 * TextureFormatSetting to 2, restoring the saved value in TearDown. Files are written to a
 * temporary folder, and their resources are made through MakeFileResource and held in resources,
 * which TearDown unregisters. Pixels are compared through ImageTexels with a tolerance, so lossy
 * JPEG round trips still match.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "platform/render/cTexture.h"
#include "source/Archiver/cArchiver.h"
#include "source/core/cFileStream.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/texture/cResourceAlphaTexture.h"
#include "source/directx/texture/cResourceJIMGTexture.h"
#include "source/directx/texture/cResourceTexture.h"
#include "source/resource/cResourceSource.h"
#include "sources/win32/cWin32File.h"
#include "support/DebugCapture.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/PixelExpect.h"
#include "support/ResourceFixtures.h"
#include "support/TextureTexels.h"

namespace {

// Per-channel slack for pictures that went through JPEG; lossless formats are compared with 0.
constexpr int kJpegTolerance = 6;
// Keeps the red, green and blue bytes of an ARGB pixel and drops alpha.
constexpr uint32_t kColourMask = 0x00FFFFFFu;

// Turns raw bytes into a std::string, the form that cTempFolder::WriteFile takes.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Integer mean of the three colour bytes, ignoring alpha: 0x00306090 gives (0x90 + 0x60 + 0x30) /
// 3 = 288 / 3 = 96.
uint32_t MeanOfColours(uint32_t pixel) {
  return ((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF)) / 3;
}

// Replaces the top byte, so WithAlpha(0x12345678, 0x77) is 0x77345678; only alpha's low byte
// survives the 24-bit shift in 32 bits.
uint32_t WithAlpha(uint32_t pixel, uint32_t alpha) { return (pixel & kColourMask) | alpha << 24; }

// A texture kind that counts its loads.
class cCountingTexture : public cResourceTexture {
 public:
  using cResourceTexture::cResourceTexture;
  bool Load() override {
    // The load is counted before loading, so a load that fails still counts.
    ++loads;
    return cResourceTexture::Load();
  }
  int loads = 0;
};

class ResourceTextureGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    // The value is saved before the device is made so TearDown can restore it; 2 is the
    // full-quality setting the tests expect unless they change it.
    savedSetting = TextureFormatSetting;
    CreateDevice(64, 48);
    TextureFormatSetting = 2;
  }
  void TearDown() override {
    // The texture map outlives the test: nothing may stay registered there.
    for (const std::unique_ptr<cResource>& resource : resources) resource->Unregister();
    // Clearing after unregistering destroys the resources.
    resources.clear();
    TextureFormatSetting = savedSetting;
  }

  // The file name.extension in the test's folder, its resource made by the kind that serves the
  // extension and registered.
  cResourceITexture& AddFile(const std::string& name, const std::string& extension, const std::vector<uint8_t>& bytes) {
    // Writing the same name again replaces the file, which the case loops rely on when they add
    // masked or alpha once per case.
    cTempFolder::WriteFile(name + "." + extension, Text(bytes));
    resources.push_back(MakeFileResource(name, extension));
    auto* texture = dynamic_cast<cResourceITexture*>(resources.back().get());
    EXPECT_NE(texture, nullptr) << extension;
    return *texture;
  }

  // Loads the resource; its texture, which must hold a device texture.
  cDirectXTexture& Loaded(cResourceITexture& resource) {
    EXPECT_TRUE(resource.Load());
    cDirectXTexture* texture = resource.GetTexture();
    EXPECT_TRUE(texture != nullptr && texture->GetTexture() != nullptr) << resource.Name() << ": " << log.Text();
    // On failure it returns the fixture's default-built texture, so the caller keeps running and
    // its own checks fail.
    return texture != nullptr ? *texture : empty;
  }

  cTempFolder folder;
  cDebugCapture log;
  std::vector<std::unique_ptr<cResource>> resources;
  cDirectXTexture empty;
  int savedSetting = 2;
};

TEST_F(ResourceTextureGlTest, KindsTheirExtensionsNamesAndPacking) {
  struct cCase {
    const char* extension;
    const char* path;
    const char* kind;
    bool compressed;
  };
  // Only the lower-case .jpg and .png paths and jimg are left uncompressed; upper-case JPG and PNG
  // are compressed. The kind follows the extension argument, while compression follows the
  // descriptor's path.
  const cCase cases[] = {
      {"gim", "a.gim", "texture", true},   {"gtf", "a.gtf", "texture", true},
      {"bmp", "a.bmp", "texture", true},   {"jpg", "a.jpg", "texture", false},
      {"png", "a.png", "texture", false},  {"dds", "a.dds", "texture", true},
      {"tga", "a.tga", "texture", true},   {"pvr", "a.pvr", "texture", true},
      {"png", "a.PNG", "texture", true},   {"jpg", "a.JPG", "texture", true},
      {"aimg", "a.aimg", "alpha_texture", true}, {"jimg", "a.jimg", "jimg_texture", false},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.path);
    std::unique_ptr<cResource> resource =
        GetResourceManager()->CreateByExtension(c.extension, "a", cResourceDescriptor(std::string("data\\") + c.path));
    EXPECT_STREQ(resource->KindName(), c.kind);
    EXPECT_EQ(resource->CompressWhenPacking(), c.compressed);
    // The qualified call reaches the base class's own KindName and bypasses the override.
    EXPECT_STREQ(static_cast<cResourceITexture&>(*resource).cResourceITexture::KindName(), "itexture");
  }
  // Only the last three characters count: paths that short are compressed.
  for (const char* path : {"jpg", "png", ""}) {
    EXPECT_TRUE(cResourceTexture("a", cResourceDescriptor(path)).CompressWhenPacking()) << path;
  }
}

TEST_F(ResourceTextureGlTest, TexturesShareOneMapAndDescribeTheirMemory) {
  const cFixturePicture picture = GradientPicture(12, 6);
  AddFile("plain", "png", WritePng(picture, true));
  AddFile("masked", "jimg", WriteJimg(WriteJpeg(picture, 90, false), WriteJpeg(GreyPicture(12, 6), 90, true)));
  cTextureResourceRef plain, masked, missing;
  // Assign takes either a C string or a std::string, and an unknown name leaves the reference
  // empty.
  plain.Assign("plain");
  masked.Assign(std::string("masked"));
  missing.Assign("unknown");
  ASSERT_TRUE(plain && masked);
  EXPECT_FALSE(missing);
  EXPECT_STREQ(masked->KindName(), "jimg_texture");

  cResourceInfo info;
  plain->Describe(info);
  EXPECT_EQ(info.name, "plain");
  // Describe reports the 12 by 6 texture at 4 bytes per texel: 288 bytes, the same as MemorySize.
  EXPECT_EQ(info.size, 12u * 6 * 4);
  EXPECT_EQ(int32_t(info.size), plain->GetTexture()->MemorySize());
  // Dropping plain's only reference unloads it, so Describe then reports 0 bytes;
  // resources.front() is plain.
  plain = nullptr;
  resources.front()->Describe(info);
  EXPECT_EQ(info.size, 0u);
}

TEST_F(ResourceTextureGlTest, JimgColourTakesItsAlphaFromTheGreyJpeg) {
  const cFixturePicture colour = GradientPicture(24, 16);
  const std::vector<uint8_t> colourJpeg = WriteJpeg(colour, 100, false);
  const std::vector<uint8_t> brokenAlpha(40, 0xFF);
  // Expected alpha at (x, y): from a picture of the given size (clipped to the colour's), or 0.
  struct cCase {
    const char* name;
    std::vector<uint8_t> alphaJpeg;
    uint32_t alphaWidth, alphaHeight;
  };
  // An alpha width and height of 0 mean no alpha covers any texel, so the expected alpha is 0
  // everywhere.
  const cCase cases[] = {
      {"grey alpha of the same size", WriteJpeg(GreyPicture(24, 16), 100, true), 24, 16},
      {"no alpha: alpha bytes as created", {}, 0, 0},
      {"alpha that does not decode: as created", brokenAlpha, 0, 0},
      {"larger alpha: clipped", WriteJpeg(GreyPicture(40, 30), 100, true), 40, 30},
      {"alpha in colour: read as grey", WriteJpeg(GreyPicture(24, 16), 100, false), 24, 16},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reuses the file name, so AddFile overwrites masked.jimg and adds a new resource;
    // the old one is unregistered at the end of the loop.
    cResourceITexture& resource = AddFile("masked", "jimg", WriteJimg(colourJpeg, c.alphaJpeg));
    cDirectXTexture& texture = Loaded(resource);
    // Format code 2 is the setting the fixture chose.
    EXPECT_EQ(texture.GetFormatCode(), 2);
    EXPECT_EQ(texture.GetLevelDesc().Width, 24u);
    EXPECT_EQ(texture.GetLevelDesc().Height, 16u);
    const cFixturePicture alpha = GreyPicture(c.alphaWidth, c.alphaHeight);
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < 16; ++y) {
      for (uint32_t x = 0; x < 24; ++x) {
        // The 40 by 30 alpha is read at the colour's coordinates using its own row width, so texel
        // (3, 2) takes alpha pixel 2 * 40 + 3 = 83.
        const bool covered = x < c.alphaWidth && y < c.alphaHeight;
        // The grey picture's low byte is its level.
        expected.push_back(WithAlpha(colour.pixels[y * 24 + x], covered ? alpha.pixels[y * c.alphaWidth + x] & 0xFF : 0));
      }
    }
    ExpectPicturesNear(ImageTexels(texture), expected, 24, kJpegTolerance);
    // None of these cases logs an error, not even a missing or undecodable alpha.
    EXPECT_EQ(log.Text().find("Error"), std::string::npos) << log.Text();
    resource.Unregister();
  }
}

TEST_F(ResourceTextureGlTest, AimgAlphaIsTheMeanOfTheAlphaImageAtFullQuality) {
  cFixturePicture colour = GradientPicture(12, 6);
  // Every colour texel starts with alpha 0x77, so texels the alpha image does not reach keep 0x77.
  for (uint32_t& pixel : colour.pixels) pixel = WithAlpha(pixel, 0x77);
  const cFixturePicture alpha = GradientPicture(12, 6), smallAlpha = GradientPicture(5, 3);
  struct cCase {
    const char* name;
    std::vector<uint8_t> alphaImage;
    const cFixturePicture* alphaPicture;  // null: the colour keeps its own alpha
    uint32_t alphaTextureWidth;           // the power-of-two width the alpha image sits in
  };
  // For the 5 by 3 alpha in an 8-wide texture, texels with x from 0 to 4 and y from 0 to 2 take
  // the mean, those with x from 5 to 7 and y from 0 to 2 get 0, and all the rest keep 0x77.
  const cCase cases[] = {
      {"alpha of the same size", WriteBmp(alpha), &alpha, 16},
      {"smaller alpha: transparent to its texture's edge, the colour's own alpha beyond", WritePng(smallAlpha, false),
       &smallAlpha, 8},
      {"no alpha image", {}, nullptr, 0},
      {"alpha image that does not decode", std::vector<uint8_t>(30, 7), nullptr, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The colour is written as a PNG with its own alpha, and only the alpha image changes from
    // case to case.
    cResourceITexture& resource = AddFile("alpha", "aimg", WriteAimg(WritePng(colour, true), c.alphaImage));
    cDirectXTexture& texture = Loaded(resource);
    EXPECT_EQ(texture.GetFormatCode(), 2);
    EXPECT_EQ(texture.GetLevelDesc().Width, 12u);
    EXPECT_EQ(texture.GetLevelDesc().Height, 6u);
    EXPECT_TRUE(texture.HasAlpha());
    std::vector<uint32_t> expected;
    for (uint32_t y = 0; y < 6; ++y) {
      for (uint32_t x = 0; x < 12; ++x) {
        const uint32_t own = colour.pixels[y * 12 + x];
        const cFixturePicture* a = c.alphaPicture;
        uint32_t texel = own;
        if (a != nullptr && y < a->height && x < a->width) texel = WithAlpha(own, MeanOfColours(a->pixels[y * a->width + x]));
        else if (a != nullptr && y < a->height && x < c.alphaTextureWidth) texel = WithAlpha(own, 0);
        expected.push_back(texel);
      }
    }
    // The tolerance is 0 because PNG and BMP are lossless, so the alpha is exactly the mean.
    ExpectPicturesNear(ImageTexels(texture), expected, 12, 0);
    resource.Unregister();
  }
}

TEST_F(ResourceTextureGlTest, AimgBecomesDxt3OfPowerOfTwoSizeAtLowMemory) {
  // Setting 10 is the low-memory setting, under which this texture comes out as DXT3.
  TextureFormatSetting = 10;
  const cFixturePicture colour = GradientPicture(12, 6);
  cDirectXTexture& texture =
      Loaded(AddFile("alpha", "aimg", WriteAimg(WritePng(colour, false), WritePng(GreyPicture(12, 6), false))));
  EXPECT_EQ(texture.GetFormatCode(), 10);
  EXPECT_EQ(texture.GetLevelDesc().Format, D3DFMT_DXT3);
  // 12 by 6 is padded up to the next powers of two, 16 by 8. The image rect keeps the real size,
  // and the texture matrix scales coordinates by 12/16 = 0.75 and 6/8 = 0.75.
  EXPECT_EQ(texture.GetLevelDesc().Width, 16u);
  EXPECT_EQ(texture.GetLevelDesc().Height, 8u);
  EXPECT_EQ(texture.GetImageRect().right, 12);
  EXPECT_EQ(texture.GetImageRect().bottom, 6);
  EXPECT_FLOAT_EQ(texture.GetTextureMatrix()._11, 12.0f / 16.0f);
  EXPECT_FLOAT_EQ(texture.GetTextureMatrix()._22, 6.0f / 8.0f);
  EXPECT_FALSE(texture.HasAlpha());
  EXPECT_EQ(texture.GetPool(), D3DPOOL_MANAGED);
  // The alpha was merged before compression: the first block's explicit 4-bit alphas, row by
  // row, are the alpha image's levels.
  const cFixturePicture alpha = GreyPicture(12, 6);
  const cDirectXTexture::cLock lock = texture.Lock();
  ASSERT_NE(lock.bits, nullptr);
  uint64_t alphaBits = 0;
  // The first 8 bytes of the first 4 by 4 block hold its 16 alpha values, 4 bits each, with the
  // lowest bits first.
  std::memcpy(&alphaBits, lock.bits, sizeof alphaBits);
  texture.Unlock();
  for (uint32_t i = 0; i < 16; ++i) {
    // Texel i of the block is row i / 4, column i % 4 of the 12-wide picture. Dividing by 17 maps
    // 0..255 onto 0..15 (255 becomes 15, 136 becomes 8), and a difference of 1 is allowed.
    const int expected = int(alpha.pixels[(i / 4) * 12 + i % 4] & 0xFF) / 17;
    EXPECT_NEAR(int(alphaBits >> (4 * i) & 0xF), expected, 1) << "texel " << i;
  }
}

// Every damaged file leaves its resource loaded without a texture, with level-2 lines that name
// it, and play goes on.
TEST_F(ResourceTextureGlTest, DamagedFilesLoadEmptyWithAnErrorLine) {
  const std::vector<uint8_t> jpeg = WriteJpeg(GradientPicture(128, 64), 100, false);
  const std::vector<uint8_t> greyJpeg = WriteJpeg(GreyPicture(128, 64), 90, true);
  // The first half of a valid JPEG, cut off in the middle of its data.
  const std::vector<uint8_t> cutJpeg(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
  const std::vector<uint8_t> jimg = WriteJimg(jpeg, greyJpeg);
  const std::vector<uint8_t> png = WritePng(GradientPicture(8, 8), false);
  const std::vector<uint8_t> aimg = WriteAimg(png, png);
  const std::string jimgFailed = "Error: Texture ['bad'] loading failed.";
  // The AIMG line has a space before its closing bracket, so the exact text matters.
  const std::string aimgEmpty = "Error: Texture ['bad' ] empty.";
  struct cCase {
    const char* name;
    const char* extension;
    std::vector<uint8_t> file;
    std::vector<std::string> lines;
  };
  // The wrapping lengths overflow 32 bits once added to the bytes before them; the alpha one is
  // 2^32 minus the colour JPEG's size minus 8.
  const cCase cases[] = {
      {"empty image file", "png", {}, {"Error: Loading image failed", "Error: Texture ['bad'] loading failed."}},
      {"image file no reader takes", "png", std::vector<uint8_t>(64, 3), {"Error: Texture ['bad'] loading failed."}},
      {"empty JIMG", "jimg", {}, {jimgFailed}},
      {"JIMG colour length past the end", "jimg", WithColourLength(jimg, uint32_t(jpeg.size() + 1)), {jimgFailed}},
      {"JIMG alpha length past the end", "jimg", WithAlphaLength(jimg, uint32_t(greyJpeg.size() + 1)), {jimgFailed}},
      {"JIMG colour length wrapping 32 bits", "jimg", WithColourLength(jimg, 0xFFFFFFFCu), {jimgFailed}},
      {"JIMG alpha length wrapping 32 bits", "jimg",
       WithAlphaLength(jimg, uint32_t(0x100000000ull - 4 - jpeg.size() - 4)), {jimgFailed}},
      {"JIMG colour JPEG that does not decode", "jimg", WriteJimg(cutJpeg, greyJpeg), {jimgFailed}},
      {"empty AIMG", "aimg", {}, {aimgEmpty, "AIMG file of 0 bytes", aimgEmpty}},
      {"AIMG shorter than its lengths", "aimg", {5, 0, 0, 0, 1, 2, 3}, {"AIMG file of 7 bytes", aimgEmpty}},
      {"AIMG colour length past the end", "aimg", WithColourLength(aimg, uint32_t(aimg.size() - 7)),
       {"AIMG colour length", aimgEmpty}},
      {"AIMG colour length wrapping 32 bits", "aimg", WithColourLength(aimg, 0xFFFFFFF9u),
       {"AIMG colour length", aimgEmpty}},
      {"AIMG colour image that does not decode", "aimg", WriteAimg(std::vector<uint8_t>(64, 3), png), {aimgEmpty}},
  };
  // Every case runs at both the full-quality setting and the low-memory setting.
  for (const int setting : {2, 10}) {
    TextureFormatSetting = setting;
    for (const cCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at setting " + std::to_string(setting));
      // The log is cleared so the ordered search sees only this load's lines.
      log.Clear();
      cResourceITexture& resource = AddFile("bad", c.extension, c.file);
      // Load still returns true: the resource counts as loaded, just without a device texture.
      EXPECT_TRUE(resource.Load());
      EXPECT_TRUE(resource.GetTexture() == nullptr || resource.GetTexture()->GetTexture() == nullptr);
      size_t from = 0;
      for (const std::string& line : c.lines) {
        // Each line is searched for from the end of the previous match, so lines must appear in
        // the listed order, and both copies of aimgEmpty for the empty AIMG must be there.
        from = log.Text().find(line, from);
        ASSERT_NE(from, std::string::npos) << "no \"" << line << "\" in order in:\n" << log.Text();
        from += line.size();
      }
      // No line may report an abort.
      EXPECT_EQ(log.Text().find("ABORTING"), std::string::npos);
      resource.Unregister();
    }
  }
}

// A file that cannot be read is no data error of the texture's: only the file's own line, and
// Load says so.
TEST_F(ResourceTextureGlTest, MissingFileFailsTheLoadQuietly) {
  for (const char* extension : {"png", "jimg", "aimg"}) {
    SCOPED_TRACE(extension);
    // No file is written for gone, so every extension finds nothing to read.
    resources.push_back(MakeFileResource("gone", extension));
    log.Clear();
    EXPECT_FALSE(resources.back()->Load());
    EXPECT_NE(log.Text().find("Could not open file"), std::string::npos) << log.Text();
    // A read failure adds no texture error line to the file's own line.
    EXPECT_EQ(log.Text().find("Texture"), std::string::npos) << log.Text();
    resources.back()->Unregister();
  }
}

TEST_F(ResourceTextureGlTest, QualityChangeReloadsReferencedTexturesOnceKeepingTheirReferences) {
  cTempFolder::WriteFile("held.png", Text(WritePng(GradientPicture(16, 16), true)));
  cTempFolder::WriteFile("idle.png", Text(WritePng(GradientPicture(16, 16), true)));
  // These are made directly rather than through AddFile so their loads can be counted; each path
  // points into the current folder.
  auto held = std::make_unique<cCountingTexture>("held", cResourceDescriptor(GetCurrentFolder() + "\\held.png"));
  auto idle = std::make_unique<cCountingTexture>("idle", cResourceDescriptor(GetCurrentFolder() + "\\idle.png"));
  held->Register();
  idle->Register();
  cCountingTexture& heldTexture = *held;
  cCountingTexture& idleTexture = *idle;
  // Moved into resources so TearDown unregisters them; the references taken above stay valid
  // because the objects themselves do not move.
  resources.push_back(std::move(held));
  resources.push_back(std::move(idle));
  {
    cTextureResourceRef first, second, third;
    // There are three references, two by name and one by copy, yet only one load.
    first.Assign("held");
    second = first;
    third.Assign("held");
    ASSERT_EQ(heldTexture.RefCount(), 3);
    ASSERT_EQ(heldTexture.loads, 1);
    EXPECT_EQ(heldTexture.GetTexture()->GetFormatCode(), 2);

    // Switching to low quality sets the setting to 10 and reloads each referenced texture once
    // while keeping its count.
    graphics->SetTextureQuality(false);
    EXPECT_EQ(TextureFormatSetting, 10);
    EXPECT_EQ(heldTexture.RefCount(), 3);
    EXPECT_EQ(heldTexture.loads, 2);
    EXPECT_EQ(heldTexture.GetTexture()->GetFormatCode(), 10);

    // Asking for the quality already in force reloads nothing.
    graphics->SetTextureQuality(false);
    EXPECT_EQ(heldTexture.loads, 2);
    graphics->SetTextureQuality(true);
    EXPECT_EQ(heldTexture.loads, 3);
    EXPECT_EQ(heldTexture.GetTexture()->GetFormatCode(), 2);
    // idle has no reference, so no quality change ever loads it.
    EXPECT_EQ(idleTexture.loads, 0);
    EXPECT_EQ(idleTexture.RefCount(), 0);
  }
  // Leaving the scope drops all three references, and the last one unloads the texture.
  EXPECT_EQ(heldTexture.RefCount(), 0);
  EXPECT_EQ(heldTexture.GetTexture(), nullptr);
}

// Each kind answers the name it is registered under, so a packed archive makes the same kinds.
TEST_F(ResourceTextureGlTest, PackedTexturesComeBackAsTheirKinds) {
  const cFixturePicture picture = GradientPicture(8, 8);
  WriteTree({{"data/plain.png", Text(WritePng(picture, true))},
             {"data/masked.jimg", Text(WriteJimg(WriteJpeg(picture, 90, false), WriteJpeg(picture, 90, true)))},
             {"data/alpha.aimg", Text(WriteAimg(WritePng(picture, false), WritePng(picture, false)))}});
  {
    // The source and the output stream both end with this scope, before packed.dat is added as a
    // source.
    cResourceSource source("data");
    cFileStream output("packed.dat", cWin32File::kCreateAlways, cWin32File::kAccessRead | cWin32File::kAccessWrite, 0);
    ASSERT_TRUE(source.WriteArchive(output, cArchiver::kDefaultMethod));
  }
  GetResourceManager()->AddSource("packed.dat");
  const std::pair<const char*, const char*> expected[] = {
      {"plain", "texture"}, {"masked", "jimg_texture"}, {"alpha", "alpha_texture"}};
  for (const auto& [name, kind] : expected) {
    SCOPED_TRACE(name);
    cTextureResourceRef texture;
    texture.Assign(name);
    ASSERT_TRUE(texture);
    EXPECT_STREQ(texture->KindName(), kind);
    // Resources read from the archive carry no file path.
    EXPECT_TRUE(texture->Descriptor().path.empty());
    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_NE(texture->GetTexture()->GetTexture(), nullptr);
  }
  // The packed source is removed so it does not stay open for later tests.
  GetResourceManager()->RemoveSource("packed.dat");
}

}  // namespace
