/*
 * Builds the i-spy page's gscene and its found effects. The gscene holds a diary backdrop quad and
 * a "strike" quad that shows one cell of a four-cell strip texture; frame motions step through the
 * cells so the stroke grows. Both found effects share one spark texture.
 */
#include "DemoIspy.h"

#include "DemoInventory.h"
#include "cDemoGScene.h"
#include "fixtures/GSceneWriter.h"

namespace {

constexpr float kFoundEffectSeconds = 2.0f;

// The stroke grows over the frames: none in the first, the whole width in the last.
constexpr uint32_t kStrikeFrames = 4;
constexpr uint32_t kStrikeCellWidth = 128, kStrikeCellHeight = 16;
constexpr float kStrikeWidth = 160, kStrikeHeight = 20;
constexpr uint32_t kStrikeInk = 0xFFC02818u;
constexpr uint32_t kStrikeMargin = 4;

cFixturePicture StrikePicture() {
  cFixturePicture picture{kStrikeCellWidth * kStrikeFrames, kStrikeCellHeight,
                          std::vector<uint32_t>(size_t(kStrikeCellWidth) * kStrikeFrames * kStrikeCellHeight)};
  const uint32_t span = kStrikeCellWidth - 2 * kStrikeMargin;
  for (uint32_t frame = 0; frame < kStrikeFrames; ++frame) {
    // span is 128 - 2*4 = 120, so frames 0..3 get lengths 0, 40, 80 and 120.
    const uint32_t length = span * frame / (kStrikeFrames - 1);
    // Four rows centred in the 16-pixel cell: y = 6 to 9.
    for (uint32_t y = kStrikeCellHeight / 2 - 2; y < kStrikeCellHeight / 2 + 2; ++y) {
      for (uint32_t x = 0; x < length; ++x) {
        // Row y of the whole strip, shifted into this frame's cell and past its left margin.
        picture.pixels[size_t(y) * picture.width + frame * kStrikeCellWidth + kStrikeMargin + x] = kStrikeInk;
      }
    }
  }
  return picture;
}

void AddPageMeshes(cDemoTree& tree) {
  cDemoGScene::AddTexture(tree, "ispy_page_strike", StrikePicture());
  cDemoGScene::AddTexture(tree, "ispy_page_back", cDemoGScene::LabelTexture("diary", 240, 300, cDemoGScene::eCorner::kTopLeft));
  cGSceneWriter writer;
  cGSceneQuadLayout back;
  back.texture = "ispy_page_back";
  back.left = -120;
  back.bottom = -150;
  back.width = 240;
  back.height = 300;
  AddGSceneFacingQuad(writer, "back", back);
  cGSceneQuadLayout strike;
  strike.texture = "ispy_page_strike";
  strike.left = -kStrikeWidth / 2;
  strike.bottom = -kStrikeHeight / 2;
  strike.width = kStrikeWidth;
  strike.height = kStrikeHeight;
  // u1 = 1/4 makes the quad show only one cell of the strip at a time.
  strike.u1 = 1.0f / float(kStrikeFrames);
  const uint32_t mesh = AddGSceneFacingQuad(writer, "strike", strike);
  // Two motions: "reset" starts and ends on frame 0, and "complete" ends on the last frame, 3.
  AddGSceneFrameMotions(writer, mesh, {1.0f / float(kStrikeFrames), 1.0f, kStrikeFrames, kStrikeFrames},
                        {{"reset", 0, 0, 0.1f, false}, {"complete", 0, float(kStrikeFrames - 1), 0.5f, false}});
  tree.Add("data/meshes/ispy_page.gscene", writer.Write());
}

void AddFoundEffects(cDemoTree& tree) {
  AddEffectParticles(tree, "ispy", "ispy_spark", kFoundEffectSeconds);
  // The second call finds "ispy_spark" already present, so the texture is added only once.
  AddEffectParticles(tree, "diary_enable", "ispy_spark", kFoundEffectSeconds);
}

}  // namespace

void AddIspyDemoData(cDemoTree& tree) {
  AddPageMeshes(tree);
  AddFoundEffects(tree);
}
