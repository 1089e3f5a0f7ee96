#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/directx/GraphicsGlobals.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "support/BatchGlTestSupport.h"
#include "support/TextGlTestSupport.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kTexts = 4;

// Four texts in the font "pix" through the text effect, one above the other under one parent,
// each aligned its own way in a box of its own and placed at fractions of a pixel, so that a
// glyph drawn at another text's world, or moved at all, would change pixels.
class TextBatchGlTest : public cTextEffectGlTest {
 protected:
  void SetUp() override {
    cTextEffectGlTest::SetUp();
    scene = new cGameScene(services);
    UsePixFont(u"ABCD");
    UseTextEffect();
  }
  void TearDown() override {
    Device().SetDrawObserver(nullptr);
    parent.reset();
    cTextEffectGlTest::TearDown();
  }

  void MakeTexts() {
    parent = std::make_unique<cGameObject>("parent", nullptr);
    texts.clear();
    const char* const alignments[kTexts] = {"", "r", "c", "ct"};
    const char* const words[kTexts] = {"AB", "CDA", "B", "DC"};
    for (int i = 0; i < kTexts; ++i) {
      // The box is the design screen at the text's making.
      graphics->SetDesignRect(0, 0, 40, 11);
      auto* text = new cGameText("text" + std::to_string(i), parent.get());
      graphics->SetDesignRect(0, 0, kWidth, kHeight);
      text->SetString("font_id", "0");
      text->SetString("text", words[i]);
      text->SetString("alignment", alignments[i]);
      D3DXMATRIX place;
      D3DXMatrixTranslation(&place, 3.37f + 1.13f * float(i), 1.71f + 11.3f * float(i), 0);
      text->SetLocalMatrix(place);
      text->SetColor(0.9f, 0.8f, 0.7f, 1.0f);
      texts.push_back(text);
    }
  }

  void BeginFrame() {
    RefreshTransforms(parent.get());
    graphics->Clear(kBlack);
  }

  cGameScene* scene = nullptr;
  std::unique_ptr<cGameObject> parent;
  std::vector<cGameText*> texts;
};

}  // namespace

// Consecutive texts of one font page and colour draw in one draw; a text that differs splits the
// draw around it. Every pixel is the one the texts drawn one by one give.
TEST_F(TextBatchGlTest, AlikeTextsDrawInOneDrawAndAnyDifferenceSplitsItWithTheSamePicture) {
  struct {
    const char* change;
    void (*apply)(cGameText& second);
    int draws;
  } const cases[] = {
      {"none", [](cGameText&) {}, 1},
      {"colour", [](cGameText& second) { second.SetColor(0.9f, 0.8f, 0.7f, 0.5f); }, 3},
      {"hidden", [](cGameText& second) { second.SetHidden(true); }, 2},
      {"empty", [](cGameText& second) { second.SetString("text", ""); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    MakeTexts();
    c.apply(*texts[1]);
    // The probe: the first text's first glyph.
    batch_test::ExpectDrawsAndTheOneByOnePicture(*scene, *parent, [this] { BeginFrame(); }, c.draws, 8,
                                                 uint32_t(kHeight - 6));
  }
}
