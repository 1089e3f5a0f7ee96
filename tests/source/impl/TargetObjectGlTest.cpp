#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameTargetObject.h"
#include "source/impl/cMeshModel.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"
#include "MeshChild.h"
#include "support/ObjectProbes.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;
constexpr uint32_t kPadding = 20000;

// Points the mesh's one material at another texture.
void UseTexture(cGSceneWriter& writer, uint32_t mesh, const std::string& texture) {
  cGSceneContent& c = writer.content;
  c.materials[c.meshes[mesh].materials.first].textureNames = writer.Append(c.textureNames, {writer.Name(texture)});
}

// Unit quads "a" (texture "a_texture") and "b" (texture "b_texture"); "morph" (raised by 1 in z
// over its looping motion "wave" of 1 s) and "frames" (a grid of 4 columns of 0.25 x 0.5, motion
// "flip" over 8 frames in 1 s), both of texture "a_texture"; and two quads of texture
// "a_texture" too big for two to share a batch: "many_vertices" (its range runs kPadding
// vertices past its four) and "many_indices" (kPadding indices, its two triangles repeated).
std::string BatchTestScene() {
  cGSceneWriter writer;
  AddGSceneQuad(writer, "a", cGSceneVertices::kFvf);
  AddGSceneQuad(writer, "b", cGSceneVertices::kFvf);
  cGSceneContent& c = writer.content;
  UseTexture(writer, AddGSceneMorphMesh(writer, "morph"), "a_texture");
  UseTexture(writer, AddGSceneFrameGridMesh(writer, "frames"), "a_texture");

  const uint32_t wide = AddGSceneQuad(writer, "many_vertices", cGSceneVertices::kFvf);
  UseTexture(writer, wide, "a_texture");
  GSceneMesh& wideMesh = c.meshes[wide];
  c.vertices[wideMesh.vertexStream].resize(c.vertices[wideMesh.vertexStream].size() + kPadding * 32, 0);
  c.vertexStreams[wideMesh.vertexStream].vertexCount += kPadding;
  wideMesh.vertices.end += kPadding;

  const uint32_t deep = AddGSceneQuad(writer, "many_indices", cGSceneVertices::kFvf);
  UseTexture(writer, deep, "a_texture");
  GSceneMesh& deepMesh = c.meshes[deep];
  std::vector<uint16_t>& indices = c.indices[deepMesh.indexList];
  while (indices.size() < kPadding) indices.push_back(indices[indices.size() - 6]);
  c.indexListLengths[deepMesh.indexList] = kPadding;
  deepMesh.indices = {0, kPadding};
  return writer.Write();
}

// A 64 x 64 pixel-space frame; the target sits at (8, 8) and batches "a_texture", its children
// are 8 x 8 quads placed from there.
class TargetObjectGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
    SetDefaultCameraAside(*scene);
    meshes = std::make_unique<cHeldScene>("res", BatchTestScene());
    target = static_cast<cGameTargetObject*>(scene->GetFactory().CreateObject("target_object", "target", scene->GetRoot()));
    ASSERT_NE(target, nullptr);
    D3DXMATRIX placement;
    D3DXMatrixTranslation(&placement, 8, 8, 0);
    target->SetLocalMatrix(placement);
    target->SetString("texture", "a_texture");
    target->OnLoaded();
  }
  void TearDown() override {
    delete target;
    meshes.reset();
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  cMeshChild* AddChild(const std::string& name, const std::string& model, float x, float y) {
    return new cMeshChild(name, target, model, x, y);
  }
  void RenderFrame() {
    BeginPixelSpaceFrame(64, 64);
    scene->Update(0);
    scene->Render();
  }
  std::vector<std::string> SceneEntries() const {
    std::vector<std::string> names;
    for (const cDrawEntry& entry : scene->GetDrawList()) names.push_back(entry.object->GetName());
    return names;
  }
  std::vector<std::string> Rebuilt() const {
    std::vector<std::string> names;
    for (const cGameObject* object : target->GetBatch().GetRebuilt()) names.push_back(object->GetName());
    return names;
  }
  uint32_t PixelAt(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }

  cHeldTexture sheet{"a_texture", SolidPng(kWhite)};
  cHeldTexture other{"b_texture", SolidPng(kRed)};
  std::unique_ptr<cHeldScene> meshes;
  cGameScene* scene = nullptr;
  cGameTargetObject* target = nullptr;
};

}  // namespace

TEST_F(TargetObjectGlTest, ThreeMatchingChildrenDrawWithOneCall) {
  for (float x : {0.0f, 16.0f, 32.0f}) AddChild("piece", "res.a", x, 16)->SetColor(0, 1, 0, 1);
  cRenderRecord& record = Record();
  RenderFrame();

  size_t indexedDraws = 0;
  for (const cRecordedCall& call : record.Calls()) {
    if (call.call != eRecordedCall::DrawIndexed) continue;
    ++indexedDraws;
    EXPECT_EQ(call.state, 6u) << "two triangles per child";
  }
  EXPECT_EQ(indexedDraws, 1u);
  EXPECT_EQ(SceneEntries(), std::vector<std::string>{"target"});
  for (uint32_t x : {12u, 28u, 44u}) EXPECT_EQ(PixelAt(x, 28), kGreen) << "the child at x " << x - 12;
  EXPECT_EQ(PixelAt(22, 28), kBlack);
}

// A child drawn with another texture, or with no mesh, goes to the scene's list; a transparent
// one goes nowhere.
TEST_F(TargetObjectGlTest, ChildrenTheBatchDoesNotTakeAreDrawnByTheScene) {
  AddChild("sheet", "res.a", 0, 0);
  AddChild("other", "res.b", 16, 0);
  AddChild("gone", "res.a", 32, 0)->SetColor(1, 1, 1, 0);
  AddChild("no mesh", "res.nowhere", 0, 16);
  RenderFrame();

  EXPECT_EQ(SceneEntries(), (std::vector<std::string>{"target", "other", "no mesh"}));
  EXPECT_EQ(target->GetBatch().GetVertexCount(), 4u);
  EXPECT_EQ(PixelAt(12, 12), kWhite);
  EXPECT_EQ(PixelAt(28, 12), kRed);
  EXPECT_EQ(PixelAt(44, 12), kBlack);
}

TEST_F(TargetObjectGlTest, AnUnknownTextureBatchesNothing) {
  target->SetBatchTexture("nowhere");
  AddChild("sheet", "res.a", 0, 0);
  RenderFrame();
  EXPECT_EQ(SceneEntries(), (std::vector<std::string>{"target", "sheet"}));
  EXPECT_EQ(target->GetBatch().GetIndexCount(), 0u);
}

// Frame by frame: which children's vertices are written again, and whether the buffers are
// uploaded. After a removal every later slot holds another object.
TEST_F(TargetObjectGlTest, OnlyChangedSlotsAreWrittenAndOnlyChangesUpload) {
  cMeshChild* first = AddChild("first", "res.a", 0, 0);
  cMeshChild* second = AddChild("second", "res.a", 16, 0);
  cMeshChild* third = AddChild("third", "res.a", 32, 0);
  struct {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> rebuilt;
    uint32_t uploads;
  } steps[] = {
      {"first frame", [] {}, {"first", "second", "third"}, 1},
      {"nothing changed", [] {}, {}, 1},
      {"second moved",
       [&] {
         D3DXMATRIX moved = second->GetLocalMatrix();
         moved._42 = 20;
         second->SetLocalMatrix(moved);
       },
       {"second"},
       2},
      {"third recoloured", [&] { third->SetColor(1, 0, 0, 1); }, {"third"}, 3},
      {"first removed", [&] { delete first; }, {"second", "third"}, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    RenderFrame();
    EXPECT_EQ(Rebuilt(), step.rebuilt);
    EXPECT_EQ(target->GetBatch().GetVertexUploads(), step.uploads);
    EXPECT_EQ(target->GetBatch().GetIndexUploads(), step.uploads);
  }
  EXPECT_EQ(PixelAt(28, 32), kWhite) << "the moved child";
  EXPECT_EQ(PixelAt(44, 12), kRed) << "the recoloured child";
  EXPECT_EQ(PixelAt(12, 12), kBlack) << "the removed child";
  const std::span<const uint16_t> indices = target->GetBatch().GetIndices();
  EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()),
            (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

// The batch's vertices are in the target's own space, so the target's place is not in them.
TEST_F(TargetObjectGlTest, VerticesAreInTheTargetsSpace) {
  AddChild("piece", "res.a", 16, 4);
  RenderFrame();
  const cEmitterVertex& corner = target->GetBatch().GetVertices()[2];
  EXPECT_FLOAT_EQ(corner.x, 24);
  EXPECT_FLOAT_EQ(corner.y, 12);
}

// Any non-empty text switches texture_update on, "0" too; then the subset's texture offset goes
// into the texture coordinates.
TEST_F(TargetObjectGlTest, TextureUpdateAppliesTheSubsetsTextureOffset) {
  struct {
    const char* text;
    float u, v;
  } cases[] = {{nullptr, 0, 1}, {"0", 0.25f, 1.5f}, {"false", 0.25f, 1.5f}, {"", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "not set");
    if (c.text != nullptr) target->SetString("texture_update", c.text);
    cMeshChild* piece = AddChild("piece", "res.a", 0, 0);
    piece->Model().SetTextureOffset(0.25f, 0.5f);
    RenderFrame();
    const cEmitterVertex& first = target->GetBatch().GetVertices()[0];
    EXPECT_FLOAT_EQ(first.u, c.u);
    EXPECT_FLOAT_EQ(first.v, c.v);
    delete piece;
  }
}

// A child that would take the batch past its vertices or its indices is drawn by the scene; a
// later child that fits is still batched.
TEST_F(TargetObjectGlTest, AChildThatWouldOverflowTheBatchIsDrawnByTheScene) {
  for (const char* mesh : {"res.many_vertices", "res.many_indices"}) {
    SCOPED_TRACE(mesh);
    auto* group = new cGameObject("group", target);
    new cMeshChild("big", group, mesh, 0, 0);
    new cMeshChild("too big", group, mesh, 16, 0);
    new cMeshChild("small", group, "res.a", 32, 0);
    RenderFrame();
    EXPECT_EQ(SceneEntries(), (std::vector<std::string>{"target", "too big"}));
    const cMeshInstance& big = *static_cast<cMeshChild*>(group->FindChild("big"))->Model().GetMeshInstance();
    EXPECT_EQ(target->GetBatch().GetVertexCount(), big.GetEndVertex() - big.GetFirstVertex() + 4);
    EXPECT_EQ(target->GetBatch().GetIndexCount(), big.GetMesh()->indices.Count() + 6);
    EXPECT_EQ(PixelAt(44, 12), kWhite);
    delete group;
  }
}

// A playing mesh animation marks what it changed, and the batch writes the child again though
// the child itself did not move.
TEST_F(TargetObjectGlTest, AnAnimatedMeshIsWrittenAgainAsItPlays) {
  struct {
    const char* model;
    const char* motion;
    float z, u, v;  // of its first vertex (after the still child's four) a quarter into the motion
  } cases[] = {{"res.morph", "wave", 0.25f, 0, 1}, {"res.frames", "flip", 0, 0.5f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    cMeshChild* still = AddChild("still", "res.a", 16, 0);
    cMeshChild* playing = AddChild("playing", c.model, 0, 0);
    RenderFrame();
    playing->ModelAnimation().Play(c.motion);
    playing->Update(0.25f);
    RenderFrame();
    EXPECT_EQ(Rebuilt(), std::vector<std::string>{"playing"});
    const cEmitterVertex& first = target->GetBatch().GetVertices()[4];
    EXPECT_FLOAT_EQ(first.z, c.z);
    EXPECT_FLOAT_EQ(first.u, c.u);
    EXPECT_FLOAT_EQ(first.v, c.v);
    delete still;
    delete playing;
  }
}
