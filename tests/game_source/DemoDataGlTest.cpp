#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/ImageDecoding.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "support/PixelExpect.h"
#include "support/TempFolder.h"
#include "support/cHeadlessGame.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// A generated quad, a text line in the generated font and a generated button, placed by a scene
// and drawn under the game's camera.
class DemoDataGlTest : public testing::Test {
 protected:
  void SetUp() override {
    game.TextRenderer().RegisterFont(0, "demo_font");
    game.TextRenderer().SetFontFiltering(0, true);
    game.AddSceneResource("probe", "<geometry name=\"door\" model=\"location1.door\" local=\"1 0 0 0 1 0 0 0 1 200 560 0\"/>"
                                   "<text name=\"caption\" font_id=\"0\" text=\"HELLO\" "
                                   "local=\"1 0 0 0 1 0 0 0 1 420 560 0\"/>"
                                   "<button name=\"ok\" model=\"buttons.ok\" local=\"1 0 0 0 1 0 0 0 1 800 200 0\"/>");
    ASSERT_NE(game.ApplyScene("probe"), nullptr);
    game.Frame();
    game.Render();
    screen = game.Screenshot();
    const std::filesystem::path shot = std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" /
                                       "DemoDataGlTest.png";
    screen.WritePng(shot.string());
  }

  // The pixel of a world point of the design screen.
  uint32_t At(float x, float y) const { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); }

  // A texel of a generated texture, counted from its top-left corner.
  static uint32_t Texel(const std::string& texture, uint32_t x, uint32_t y) {
    const std::string bytes = cTempFolder::ReadFile(std::string(DEMO_DATA_DIR) + "/data/textures/" + texture + ".png");
    cImage image;
    D3DXIMAGE_INFO info;
    std::vector<uint32_t> pixels;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, image, info) ||
        !image.Pixels(pixels) || x >= image.Width() || y >= image.Height()) {
      ADD_FAILURE() << "no texel " << x << ", " << y << " in " << texture;
      return 0;
    }
    return pixels[size_t(y) * image.Width() + x];
  }

  cHeadlessGame game;
  cRenderImage screen;
};

}  // namespace

// Culled or mis-mapped quads draw nothing or the wrong cell and still count as draws: each object
// must show its own texture where the scene puts it, and black around it.
TEST_F(DemoDataGlTest, GeneratedQuadTextAndButtonShowWhereTheSceneFilePutsThem) {
  ASSERT_EQ(screen.Width(), 1024u);
  // The door: 140 x 240 centred on (200, 560), its whole texture; inside its frame, its background.
  const uint32_t door = Texel("location1_door", 4, 4);
  for (const auto& [x, y] : {std::pair{134.0f, 444.0f}, {266.0f, 444.0f}, {134.0f, 676.0f}, {266.0f, 676.0f}}) {
    EXPECT_LE(MaxChannelDifference(At(x, y), door), 2) << "door at " << x << ", " << y;
  }
  EXPECT_EQ(At(125, 560), kBlack);
  EXPECT_EQ(At(200, 690), kBlack);

  // The button: 128 x 48 centred on (800, 200), the normal cell of its 2 x 2 atlas.
  const uint32_t normal = Texel("buttons_ok", 4, 4);
  EXPECT_NE(normal, Texel("buttons_ok", 128 + 4, 4)) << "the cells differ";
  for (const auto& [x, y] : {std::pair{740.0f, 180.0f}, {860.0f, 180.0f}, {740.0f, 220.0f}, {860.0f, 220.0f}}) {
    EXPECT_LE(MaxChannelDifference(At(x, y), normal), 2) << "button at " << x << ", " << y;
  }
  EXPECT_EQ(At(730, 200), kBlack);

  // The text: white letters from its origin rightwards, nothing left of it.
  int lit = 0;
  for (float x = 420; x < 520; ++x) {
    for (float y = 540; y < 600; ++y) lit += At(x, y) == kWhite ? 1 : 0;
  }
  EXPECT_GT(lit, 50) << "the letters of HELLO";
  for (float y = 540; y < 600; ++y) EXPECT_EQ(At(410, y), kBlack) << y;
}
