/*
 * Checks the flipbook bump animation of cGameWater2D. The object is made by the factory, drawn
 * with a one-quad mesh and the water_bump effect, and its g_BumpMatrix is read back from the
 * effect after updates. The matrix scales texture coordinates to one frame's cell and offsets them
 * to that cell's column and row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/shader/cDirectXShaderEffect.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameWater2D.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"

namespace {

// A water2d object from the factory whose quad draws with an effect that has "g_BumpMatrix".
class GameWater2DGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(16, 16);
    // The test needs shader support and stops here without it.
    graphics->CheckShaders(0x200, 0x200);
    ASSERT_TRUE(ShadersAvailable);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
    bump.Register();
    cGSceneWriter writer;
    AddGSceneQuad(writer, "quad", cGSceneVertices::kFvf);
    meshes = std::make_unique<cHeldScene>("res", writer.Write());
  }
  void TearDown() override {
    // The water object, which uses the mesh and the effect, is deleted before they are released.
    delete water;
    meshes.reset();
    bump.Unregister();
  }

  void MakeWater() {
    // Each case starts from a fresh object, so time from an earlier case does not carry over.
    delete water;
    water = static_cast<cGameWater2D*>(scene->GetFactory().CreateObject("water2d", "water", scene->GetRoot()));
    ASSERT_NE(water, nullptr);
    EXPECT_STREQ(water->TypeName(), "water2d");
    water->SetString("model", "res.quad");
    water->SetString("shader", "water_bump");
  }

  // The matrix the effect holds, row by row.
  std::vector<float> BumpMatrix() {
    cDirectXShaderEffect* effect = water->MeshModel().GetMeshInstance()->GetEffect();
    cEffect& fx = effect->GetEffect();
    return fx.GetFloats(effect->GetParameterByName("g_BumpMatrix").Handle());
  }

  cHeldTexture texture{"quad_texture", SolidPng(0xFFFFFFFFu)};
  cResourceEffect bump{"water_bump", cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/water_bump.fx")};
  std::unique_ptr<cHeldScene> meshes;
  cGameScene* scene = nullptr;
  cGameWater2D* water = nullptr;
};

// Scale on the diagonal, and the cell's offsets u and v in the third row.
std::vector<float> Cell(float scale, float u, float v) {
  return {scale, 0, 0, 0, 0, scale, 0, 0, u, v, 1, 0, 0, 0, 0, 1};
}

}  // namespace

// 60 frames, 8 to a row, a cycle of 2 s: at 1 s frame 30 shows, column 6 of row 3.
TEST_F(GameWater2DGlTest, TheBumpMatrixShowsTheFrameOfTheTimeInTheCycle) {
  // With 8 frames to a row, a cell is 1 / 8 = 0.125 wide. Frame 30 sits at column 6 and row 3,
  // giving offsets 6 * 0.125 = 0.75 and 3 * 0.125 = 0.375. A zero or non-numeric cycle, or zero
  // frames per line, shows the whole texture.
  struct {
    const char* name;
    const char* framesPerLine;
    const char* speed;
    float step;
    std::vector<float> matrix;
  } cases[] = {
      {"half the cycle", "8", "2", 1.0f, Cell(0.125f, 0.75f, 0.375f)},
      {"the cycle's end starts again", "8", "2", 2.0f, Cell(0.125f, 0, 0)},
      {"no frames per line", "0", "2", 1.0f, Cell(1, 0, 0)},
      {"a cycle of no length", "8", "0", 1.0f, Cell(1, 0, 0)},
      {"a cycle that is not a number", "8", "nan", 1.0f, Cell(1, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeWater();
    water->SetString("frames_per_line", c.framesPerLine);
    water->SetString("speed", c.speed);
    // Two updates that add up to step, so the time builds up across calls.
    water->Update(0.5f);
    water->Update(c.step - 0.5f);
    EXPECT_EQ(BumpMatrix(), c.matrix);
  }
}
