#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/FontWriter.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "support/HeldScene.h"
#include "support/MathExpect.h"
#include "support/PixelExpect.h"
#include "support/TextGlTestSupport.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kTolerance = 2;

using cSteps = std::vector<std::pair<const char*, const char*>>;

// The shared text set-up with the font "pix" (8 x 8 cells of "ABCD" on one page) as id 0,
// filtered, and the scene manager the text objects are made in.
class TextModelGlTest : public cTextGlTest {
 protected:
  void SetUp() override {
    cTextGlTest::SetUp();
    scene = new cGameScene(services);
    UsePixFont(u"ABCD");
    renderer->SetFontFiltering(0, true);
  }
  void TearDown() override {
    // Everything that holds a font lets go before the resources are deleted.
    objects.clear();
    cTextGlTest::TearDown();
  }

  cGameText& MakeText(const cSteps& steps = {}) {
    objects.push_back(std::make_unique<cGameText>("text", nullptr));
    cGameText& text = *objects.back();
    Apply(text, steps);
    return text;
  }
  static void Apply(cGameText& text, const cSteps& steps) {
    for (const auto& [name, value] : steps) text.SetString(name, value);
  }
  // Draws the text where its world matrix puts it.
  void DrawText(cGameText& text) {
    RefreshTransforms(&text);
    text.Draw();
  }
  cGameScene* scene = nullptr;
  std::vector<std::unique_ptr<cGameText>> objects;
};

D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX matrix;
  D3DXMatrixTranslation(&matrix, x, y, z);
  return matrix;
}

}  // namespace

TEST_F(TextModelGlTest, TheTextKindIsATextObjectDrawnByItsModel) {
  std::unique_ptr<cGameObject> made(scene->GetFactory().CreateObject("text", "label", nullptr));
  auto* text = dynamic_cast<cGameText*>(made.get());
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->TypeName(), "text");
  EXPECT_EQ(text->GetModel(), &text->TextModel());
  for (const char* name : {"alignment", "text_id", "font_id", "text", "appear_text", "anim_text", "anim_restart", "short_text"}) {
    EXPECT_TRUE(text->Properties().Has(name)) << name;
  }
}

TEST_F(TextModelGlTest, AlignmentLettersBecomeTheBlockFlags) {
  const struct {
    const char* letters;
    int32_t flags;
  } cases[] = {{"rt", 5}, {"c", 2}, {"x", 0}, {"", 0}, {"cc", 14}, {"lt", 4}, {"rb", 1}, {"C", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    cGameText& text = MakeText({{"text", "AB"}, {"font_id", "0"}, {"alignment", c.letters}});
    EXPECT_EQ(text.TextModel().GetAlignment(), c.flags);
    DrawText(text);
    EXPECT_EQ(text.TextModel().GetTextBlock()->flags, c.flags);
  }
}

// A change reaches the block only once a font id is known, and an empty text waits for its text.
TEST_F(TextModelGlTest, TextAndFontLayOutInEitherOrder) {
  const struct {
    const char* name;
    cSteps steps;
    bool dirty;
    uint32_t vertices;
  } cases[] = {
      {"text, then font", {{"text", "AB"}, {"font_id", "0"}}, true, 8},
      {"font, then text", {{"font_id", "0"}, {"text", "AB"}}, true, 8},
      {"font with an empty text", {{"font_id", "0"}}, false, 0},
      {"no font", {{"text", "AB"}, {"alignment", "c"}, {"short_text", "1"}}, false, 0},
      {"font id -1", {{"text", "AB"}, {"font_id", "-1"}}, false, 0},
      {"unbound font id: the lowest one lays out", {{"text", "ABC"}, {"font_id", "3"}}, true, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGameText& text = MakeText(c.steps);
    EXPECT_EQ(text.TextModel().IsDirty(), c.dirty);
    DrawText(text);
    EXPECT_FALSE(text.TextModel().IsDirty());
    EXPECT_EQ(text.TextModel().GetTextBlock()->GetVertexCount(), c.vertices);
  }
}

// After a layout, which changes mark the block again.
TEST_F(TextModelGlTest, ChangesAfterALayoutMarkTheBlock) {
  std::unique_ptr<cResourceXml> texts = std::make_unique<cResourceXml>("texts", cResourceDescriptor());
  const std::string document =
      R"(<data><group><group name="texts"><group name="ui"><group name="menu">)"
      R"(<phrase name="play" text="DAB"/></group></group></group></group></data>)";
  auto* stream = new cMemoryStream;
  stream->Write(document.data(), uint32_t(document.size()));
  texts->Descriptor().SetStream(stream);
  GetTextManager()->LoadTexts(cXmlResourceRef(texts.get()));

  const struct {
    const char* name;
    cSteps steps;
    bool dirty;
    std::u16string text;
  } cases[] = {
      {"the same text again", {{"text", "AB"}}, true, u"AB"},
      {"another alignment", {{"alignment", "c"}}, true, u"AB"},
      {"the font again", {{"font_id", "0"}}, true, u"AB"},
      {"a localised text", {{"text_id", "ui\\menu\\play"}}, true, u"DAB"},
      {"a key without a text", {{"text_id", "ui\\menu\\nowhere"}}, true, u""},
      {"short_text set to its value", {{"short_text", "false"}}, false, u"AB"},
      {"short_text changed", {{"short_text", "true"}}, true, u"AB"},
      {"the appear timer", {{"appear_text", "1"}, {"anim_text", "1"}, {"anim_restart", "1"}}, false, u"AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGameText& text = MakeText({{"font_id", "0"}, {"text", "AB"}});
    DrawText(text);
    Apply(text, c.steps);
    EXPECT_EQ(text.TextModel().IsDirty(), c.dirty);
    EXPECT_EQ(text.TextModel().GetText(), c.text);
  }
}

// "AB" lays out 8 vertices: the count grows by 2 each time the timer runs out, until it reaches
// them; the timer runs out when it goes below 0 and starts again at 0.05 s.
TEST_F(TextModelGlTest, TheAppearCountGrowsByTwoPerStepUntilTheBlockEnds) {
  cGameText& text = MakeText({{"font_id", "0"}, {"text", "AB"}, {"anim_text", "1"}});
  DrawText(text);
  text.SetString("appear_text", "true");
  cTextModel& model = text.TextModel();
  EXPECT_TRUE(model.IsPlaying());
  EXPECT_TRUE(text.IsAnimating());
  const struct {
    float dt;
    int32_t count;
    bool playing;
  } steps[] = {{0.04f, 0, true}, {0.02f, 2, true}, {0.06f, 4, true}, {0.06f, 6, true}, {0.06f, 8, false}, {0.06f, 8, false}};
  for (const auto& step : steps) {
    text.Update(step.dt);
    EXPECT_EQ(model.GetAppearCount(), step.count);
    EXPECT_EQ(model.IsPlaying(), step.playing);
  }
  EXPECT_FALSE(model.IsAppearing()) << "the timer stops itself at the end";
}

TEST_F(TextModelGlTest, WithoutAnimTextTheCountStaysAndNothingPlays) {
  cGameText& text = MakeText({{"font_id", "0"}, {"text", "AB"}, {"appear_text", "1"}, {"anim_text", "0"}});
  DrawText(text);
  for (int frame = 0; frame < 5; ++frame) text.Update(0.1f);
  EXPECT_EQ(text.TextModel().GetAppearCount(), 0);
  EXPECT_TRUE(text.TextModel().IsAppearing());
  EXPECT_FALSE(text.TextModel().IsPlaying());
  EXPECT_FALSE(text.IsAnimating());
}

TEST_F(TextModelGlTest, AnimRestartRestartsWhateverItsValue) {
  for (const char* value : {"false", "true", "0"}) {
    SCOPED_TRACE(value);
    cGameText& text = MakeText({{"font_id", "0"}, {"text", "AB"}, {"anim_text", "1"}, {"appear_text", "1"}});
    DrawText(text);
    text.Update(0.06f);
    text.Update(0.06f);
    ASSERT_EQ(text.TextModel().GetAppearCount(), 4);
    text.SetString("anim_restart", value);
    EXPECT_EQ(text.TextModel().GetAppearCount(), 0);
    text.Update(0.04f);
    EXPECT_EQ(text.TextModel().GetAppearCount(), 0) << "the timer started again at 0.05 s";
    EXPECT_TRUE(text.TextModel().IsPlaying());
  }
}

// The box is the design screen, wherever the viewport lies and whatever its size when the
// object is made; a text wraps at its width.
TEST_F(TextModelGlTest, WithoutAMeshTheBoxIsTheDesignScreen) {
  graphics->SetViewport(8, 4, 48, 40, 0, 1);
  cGameText& wide = MakeText({{"font_id", "0"}, {"text", "AB AB"}});
  graphics->SetDesignRect(0, 0, 32, 20);
  cGameText& narrow = MakeText({{"font_id", "0"}, {"text", "AB AB"}});
  graphics->SetDesignRect(0, 0, kWidth, kHeight);
  graphics->SetViewport(0, 0, kWidth, kHeight, 0, 1);

  ExpectVectorNear(wide.TextModel().GetBox().min, {0, 0, 0});
  ExpectVectorNear(wide.TextModel().GetBox().max, {64, 48, 1});
  EXPECT_EQ(wide.TextModel().GetBoxMatrix()._41, 0);
  EXPECT_EQ(wide.TextModel().GetBoxMatrix()._42, 0);
  ExpectVectorNear(narrow.TextModel().GetBox().max, {32, 20, 1});

  DrawText(narrow);
  DrawText(wide);
  const auto height = [](cGameText& text) {
    const cAABB& bounds = text.TextModel().GetTextBlock()->bounds;
    return bounds.max.y - bounds.min.y;
  };
  EXPECT_EQ(height(wide), 8) << "one line";
  EXPECT_EQ(height(narrow), 16) << "wrapped at 32 units";
}

TEST_F(TextModelGlTest, AMeshGivesTheBoxAndIsNotDrawn) {
  cHeldScene held("res", MeshTestScene());
  cGameText& text = MakeText({{"font_id", "0"}, {"text", "AB"}});
  text.SetModelByName("res.quad");
  ExpectVectorNear(text.TextModel().GetBox().min, {0, 0, 0});
  ExpectVectorNear(text.TextModel().GetBox().max, {1, 1, 0});
  EXPECT_EQ(text.TextModel().GetMesh(), nullptr);
  SCOPED_TRACE("a missing mesh leaves the box");
  text.SetModelByName("res.nowhere");
  ExpectVectorNear(text.TextModel().GetBox().max, {1, 1, 0});
  objects.clear();
}

// The block is drawn at the box's corner in the object's world, in the object's effective
// colour, inside a layout rectangle of the box's size; the renderer's own rectangle comes back.
TEST_F(TextModelGlTest, TheTextDrawsAtTheBoxInTheObjectsWorld) {
  graphics->SetDesignRect(0, 0, 24, 16);
  cGameText& text = MakeText({{"font_id", "0"}, {"text", "AB"}, {"alignment", "r"}});
  graphics->SetDesignRect(0, 0, kWidth, kHeight);
  text.SetLocalMatrix(Translation(20, 10, 0));
  text.SetColor(1, 1, 1, 1);
  renderer->layoutRect = {1, 2, 3, 4};
  graphics->Clear(kBlack);
  DrawText(text);

  EXPECT_EQ(renderer->layoutRect.right, 3);
  EXPECT_EQ(renderer->layoutRect.bottom, 4);
  // Right-aligned in a box 24 wide: "AB" covers 8 to 24 of it.
  EXPECT_LE(MaxChannelDifference(PixelAt(20 + 8 + 4, 10 + 4), FontGlyphColour(0)), kTolerance);
  EXPECT_LE(MaxChannelDifference(PixelAt(20 + 16 + 4, 10 + 4), FontGlyphColour(1)), kTolerance);
  EXPECT_EQ(PixelAt(20 + 4, 10 + 4), kBlack);
  EXPECT_EQ(PixelAt(8 + 4, 4), kBlack) << "nothing where the box would be without the world";
}

// The object's bounds take in the box and the text around the box's origin; a text that lays
// out nothing leaves the box alone. The pick shape tests the object's bounds, and its hit point
// lies on the ray.
TEST_F(TextModelGlTest, TheObjectsBoundsAndPickShapeFollowTheLayout) {
  const struct {
    const char* text;
    D3DXVECTOR3 min;
  } cases[] = {{"AB", {-8, -4, 0}}, {"", {0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    cGameText& text = MakeText({{"font_id", "0"}, {"text", "DD"}, {"text", c.text}});
    DrawText(text);
    ExpectVectorNear(text.GetLocalBox().min, c.min);
    ExpectVectorNear(text.GetLocalBox().max, {64, 48, 1});

    const cSceneNodeRef& collision = text.Collision();
    D3DXVECTOR3 point{99, 99, 99};
    EXPECT_TRUE(collision.HitTest(cRay{{20, 10, -5}, {0, 0, 10}}));
    EXPECT_TRUE(collision.RayHitPoint(cRay{{20, 10, -5}, {0, 0, 10}}, point));
    ExpectVectorNear(point, {20, 10, 0});
    EXPECT_FALSE(collision.HitTest(cRay{{100, 10, -5}, {0, 0, 10}}));
    EXPECT_FALSE(collision.RayHitPoint(cRay{{100, 10, -5}, {0, 0, 10}}, point));
  }
}
