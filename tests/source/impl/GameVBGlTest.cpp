/*
 * Checks that cGameVB draws its vertex buffer as a triangle list, by reading the draw calls the
 * test device records for each vertex count, and that the scene's factory has no "game_vb" kind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "source/directx/emitter/cEmitterParticle.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameVB.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldTexture.h"

namespace {

class GameVBGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(16, 16);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
  }

  cGameScene* scene = nullptr;
};

}  // namespace

// A triangle list from vertex 0: count / 3 triangles, nothing below three vertices.
TEST_F(GameVBGlTest, DrawsAWholeNumberOfTriangles) {
  struct {
    uint32_t vertices;
    std::vector<uint32_t> draws;  // primitive counts
  } cases[] = {{0, {}}, {2, {}}, {3, {1}}, {7, {2}}};
  cHeldTexture texture{"vb_texture", SolidPng(0xFFFFFFFFu)};
  cTextureResourceRef held;
  held.Assign("vb_texture");
  cGameVB object("vb", scene->GetRoot());
  EXPECT_STREQ(object.TypeName(), "game_vb");
  object.SetTexture(held);
  object.GetVertexBuffer().SetFormat(kEmitterVertexFormat);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertices);
    const std::vector<cEmitterVertex> vertices(c.vertices);
    object.GetVertexBuffer().SetData(vertices.data(), c.vertices);
    cRenderRecord& record = Record();
    graphics->BeginFrame();
    object.Draw();
    std::vector<uint32_t> draws;
    for (const cRecordedCall& call : record.Calls()) {
      // For a draw call, state holds the primitive count.
      if (call.call == eRecordedCall::Draw) draws.push_back(call.state);
    }
    EXPECT_EQ(draws, c.draws);
  }
  EXPECT_EQ(scene->GetFactory().FindKind("game_vb"), -1) << "game code makes it, scene files do not";
}
