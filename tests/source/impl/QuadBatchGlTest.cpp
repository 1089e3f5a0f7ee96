#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "platform/render/GlApi.h"
#include "platform/render/cDrawObserver.h"
#include "fixtures/ImageFileWriters.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/cQuadBatch.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cMeshModel.h"
#include "support/BatchGlTestSupport.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kQuads = 5;

// "book", a flip-book quad (8 frames), and "wave", a quad that morphs its vertices.
std::string AnimatedQuadScene() {
  cGSceneWriter writer;
  AddGSceneFrameGridMesh(writer, "book");
  AddGSceneMorphMesh(writer, "wave");
  return writer.Write();
}

// The array buffer each draw reads its positions from.
struct cVertexBufferRecorder final : cDrawObserver {
  void BeforeCall(const cCall& call) override {
    if (call.kind != cCall::eKind::DrawElements) return;
    GLint buffer = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    buffers.push_back(buffer);
  }
  std::vector<GLint> buffers;
};

// Five quads of the mesh scene under one parent on a 96 x 96 target in pixel space, each turned
// and placed at fractions of a pixel so that any change in how a vertex is transformed would move
// an edge; the quads overlap, so the draw order shows too.
class QuadBatchGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(96, 96);
    gameScene = new cGameScene(services);
    graphics->CheckShaders(0x200, 0x200);
    ASSERT_TRUE(ShadersAvailable);
    effect.Register();
    scene = std::make_unique<cHeldScene>("res", MeshTestScene());
  }
  void TearDown() override {
    Device().SetDrawObserver(nullptr);
    parent.reset();
    models.clear();
    scene.reset();
    animatedScene.reset();
    effect.Unregister();
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  // Past the fifth, each quad goes where the one five before it went, a fraction of a pixel on.
  void MakeQuads(const char* model = "res.quad", int count = kQuads) {
    parent.reset();
    models.clear();
    objects.clear();
    parent = std::make_unique<cGameObject>("parent", nullptr);
    for (int i = 0; i < count; ++i) {
      auto* object = new cGameObject("quad" + std::to_string(i), parent.get());
      D3DXMATRIX size, turn, place;
      D3DXMatrixScaling(&size, 30.3f, 27.7f, 1);
      D3DXMatrixRotationZ(&turn, 0.1f + 0.37f * float(i));
      const float row = float(i % kQuads), round = float(i / kQuads);
      D3DXMatrixTranslation(&place, 12.31f + 13.17f * row + 0.37f * round, 20.77f + 7.13f * row + 0.41f * round, 0);
      D3DXMATRIX local;
      D3DXMatrixMultiply(&local, &size, &turn);
      D3DXMatrixMultiply(&local, &local, &place);
      object->SetLocalMatrix(local);
      object->SetColor(0.9f, 0.6f, 0.3f, 0.7f);
      models.push_back(std::make_unique<cMeshModel>(false));
      object->SetModel(models.back().get());
      models.back()->Attach(object);
      object->SetString("model", model);
      objects.push_back(object);
    }
  }

  void ExpectDraws(int draws) {
    batch_test::ExpectDrawsAndTheOneByOnePicture(*gameScene, *parent, [this] { BeginFrame(); }, draws, 40, 40);
  }
  void BeginFrame() {
    BeginPixelSpaceFrame(96, 96);
    RefreshTransforms(parent.get());
    graphics->Clear(kBlack);
  }

  cGameScene* gameScene = nullptr;
  cHeldTexture quadTexture{"quad_texture", WritePng(GradientPicture(16, 16), true)};
  cHeldTexture dummyTexture{"dummy_texture", SolidPng(0xFF2040E0u)};
  cHeldTexture bookTexture{"book_texture", WritePng(GradientPicture(16, 16), true)};
  cHeldTexture waveTexture{"wave_texture", WritePng(GradientPicture(16, 16), true)};
  cResourceEffect effect{"default",
                         cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/default_color.fx")};
  std::unique_ptr<cHeldScene> scene;
  std::unique_ptr<cHeldScene> animatedScene;
  std::unique_ptr<cGameObject> parent;
  std::vector<std::unique_ptr<cMeshModel>> models;
  std::vector<cGameObject*> objects;
};

}  // namespace

// The middle quad differs by one thing from its neighbours: the draw splits around it, and every
// pixel is the one the quads drawn one by one give.
TEST_F(QuadBatchGlTest, AlikeQuadsDrawInOneDrawAndAnyDifferenceSplitsItWithTheSamePicture) {
  struct {
    const char* change;
    void (*apply)(cGameObject& middle);
    int draws;
  } const cases[] = {
      {"none", [](cGameObject&) {}, 1},
      {"colour", [](cGameObject& middle) { middle.SetColor(0.9f, 0.6f, 0.3f, 0.5f); }, 3},
      {"blending", [](cGameObject& middle) { middle.SetString("alpha_blend", "false"); }, 3},
      {"texture", [](cGameObject& middle) { middle.SetString("model", "res.dummy"); }, 3},
      {"hidden", [](cGameObject& middle) { middle.SetHidden(true); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    MakeQuads();
    c.apply(*objects[kQuads / 2]);
    ExpectDraws(c.draws);
  }
}

// A batch draws with the smallest build of its program that holds its quads: batches at and just
// past each build's size draw in one draw, each quad with its own matrix.
TEST_F(QuadBatchGlTest, BatchesAtAndPastEachBuildsSizeDrawInOneDrawWithTheSamePicture) {
  for (int quads : {2, 16, 17, 64, 65, int(cQuadBatch::Capacity())}) {
    if (quads > int(cQuadBatch::Capacity())) continue;
    SCOPED_TRACE(quads);
    MakeQuads("res.quad", quads);
    ExpectDraws(1);
  }
}

// A flip-book shows its frame through its texture offset: flip-books at one frame join a batch,
// one at another frame splits it, and quads that morph their vertices each draw alone.
TEST_F(QuadBatchGlTest, FlipBooksAtOneFrameJoinAndMorphingQuadsDrawAlone) {
  animatedScene = std::make_unique<cHeldScene>("anim", AnimatedQuadScene());
  struct {
    const char* change;
    const char* model;
    bool middleFrameOn;
    int draws;
  } const cases[] = {
      {"flip-books at one frame", "anim.book", false, 1},
      {"middle flip-book a frame on", "anim.book", true, 3},
      {"morphing quads", "anim.wave", false, kQuads},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    MakeQuads(c.model);
    if (c.middleFrameOn) {
      cMeshModel& middle = *models[kQuads / 2];
      middle.Play("flip");
      middle.SetFraction(0.5f);
      middle.Stop();
    }
    ExpectDraws(c.draws);
  }
}

// A batch that rewrote the buffer an earlier batch of the frame reads would make the driver finish
// that draw first: each batch of a frame reads a buffer of its own, and the next frame's batches
// take the same ones again.
TEST_F(QuadBatchGlTest, EachBatchOfAFrameReadsABufferOfItsOwnAndTheNextFrameTheSameOnes) {
  MakeQuads();
  objects[kQuads / 2]->SetString("model", "res.dummy");
  parent->SetParent(gameScene->GetRoot(), false);
  auto frame = [this] {
    cVertexBufferRecorder recorder;
    BeginFrame();
    Device().SetDrawObserver(&recorder);
    gameScene->Render();
    Device().SetDrawObserver(nullptr);
    return recorder.buffers;
  };
  const std::vector<GLint> first = frame(), second = frame();
  ASSERT_EQ(first.size(), 3u) << "two batches round the middle quad";
  EXPECT_NE(first[0], first[2]);
  EXPECT_EQ(first, second);
}

// Once presented, the quads' buffers and then the batch's move into the pool's shared buffers, the
// batch's past the quads': the batch's program, which tells quads apart by their vertices'
// numbers, must still number them from its own first vertex.
TEST_F(QuadBatchGlTest, ABatchFromThePoolsSharedBuffersDrawsAsFromItsOwn) {
  MakeQuads();
  parent->SetParent(gameScene->GetRoot(), false);
  // The frame's pixel space stands, with no camera of the scene's applied over it.
  gameScene->GetDefaultCamera()->SetVisible(false);
  auto oneByOne = [this] {
    BeginFrame();
    for (cGameObject* quad : objects) quad->Draw();
    return Device().ReadBackBuffer();
  };
  cVertexBufferRecorder recorder;
  auto batched = [&] {
    BeginFrame();
    Device().SetDrawObserver(&recorder);
    gameScene->Render();
    Device().SetDrawObserver(nullptr);
    return Device().ReadBackBuffer();
  };
  const cRenderImage alone = oneByOne();
  Device().Present();
  const cRenderImage own = batched();
  Device().Present();
  const cRenderImage shared = batched();
  ASSERT_EQ(recorder.buffers.size(), 2u) << "one draw a frame";
  EXPECT_NE(recorder.buffers[0], recorder.buffers[1]) << "the batch's vertices moved into the pool";
  EXPECT_TRUE(shared.Pixels() == own.Pixels()) << "the batch moved a pixel";
  EXPECT_TRUE(oneByOne().Pixels() == alone.Pixels()) << "a quad from the pool moved a pixel";
}
