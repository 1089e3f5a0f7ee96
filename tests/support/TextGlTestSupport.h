#pragma once
// The set-up the text GL tests share: a small device drawing in pixel space with y upwards (the
// text's own space), unlit, at the full-colour texture setting, the text renderer on the test's
// exit list, and a data folder of the test's own that fonts are written into and opened from.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fixtures/FontWriter.h"
#include "platform/render/D3dxMath.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/resource/cResourceManager.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

class cTextGlTest : public cGraphicsGlTest {
 protected:
  static constexpr int32_t kWidth = 64, kHeight = 48;

  void SetUp() override {
    cGraphicsGlTest::SetUp();
    savedSetting = TextureFormatSetting;
    CreateDevice(kWidth, kHeight);
    TextureFormatSetting = 2;
    graphics->EnableLighting(false);
    camera.SetOrtho(0, 0, kWidth, kHeight, -1, 1);
    camera.Apply();
    graphics->SetWorld(D3DXMATRIX());
    renderer = new cDirectXGraphicsText(services);
    renderer->layoutRect = {0, 0, kWidth, kHeight};
  }
  // A test's own TearDown lets everything that holds a font or an effect go first, then calls this.
  void TearDown() override {
    if (sourceAdded) GetResourceManager()->RemoveSource("data");
    TextureFormatSetting = savedSetting;
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  // Writes the files into the data folder and opens it as a source.
  void AddFontSource(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> tree;
    for (const auto& [name, bytes] : files) tree["data/" + name] = bytes;
    WriteTree(tree);
    GetResourceManager()->AddSource("data");
    sourceAdded = true;
  }
  // The font "pix", 8 x 8 cells of the characters on one page, as font id 0.
  void UsePixFont(std::u16string_view characters) {
    AddFontSource(FontFiles(GridFont("pix", characters, 8, 8)));
    renderer->RegisterFont(0, "pix");
  }

  // The back buffer's pixel at (x, y) with y counted upwards from the bottom row.
  uint32_t PixelAt(float x, float y) { return Device().ReadBackBuffer().Pixel(uint32_t(x), uint32_t(kHeight - y)); }

  cTempFolder folder;
  cCamera camera;
  cDirectXGraphicsText* renderer = nullptr;
  bool sourceAdded = false;
  int savedSetting = 2;
};

// The text set-up with the test effects the renderer can draw its text through.
class cTextEffectGlTest : public cTextGlTest {
 protected:
  // Registers "common" and "default" and makes "default" the renderer's text effect.
  void UseTextEffect() {
    common.Register();
    effect.Register();
    graphics->CheckShaders(0x200, 0x200);
    ASSERT_TRUE(ShadersAvailable);
    renderer->textEffect.Assign("default");
    ASSERT_TRUE(renderer->textEffect && renderer->textEffect->GetEffect() != nullptr);
  }
  // Lets the effects go; a test's TearDown calls it once nothing else holds them.
  void TearDown() override {
    renderer->textEffect = nullptr;
    common.Unregister();
    effect.Unregister();
    cTextGlTest::TearDown();
  }

  static std::string EffectPath(const char* name) {
    return std::string(ENGINE_TEST_DATA) + "/effects/" + name + ".fx";
  }

  cResourceEffect common{"common", cResourceDescriptor(EffectPath("common"))};
  cResourceEffect effect{"default", cResourceDescriptor(EffectPath("default"))};
};
