#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "source/impl/cGameCameraEx.h"
#include "source/impl/cGameCameraScreen.h"
#include "source/impl/cGameClipRect.h"
#include "source/input/cInputManager.h"
#include "support/FakeInput.h"
#include "support/MathExpect.h"
#include "ScreenSceneGlTest.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class CameraKindsGlTest : public cScreenSceneGlTest {
 protected:
  cGameObject* Make(const std::string& kind, const std::string& name, cGameObject* parent) {
    cGameObject* made = scene->GetFactory().CreateObject(kind, name, parent);
    EXPECT_NE(made, nullptr) << kind;
    EXPECT_EQ(made->TypeName(), kind);
    return made;
  }
  cGameCamera* MakeCamera(const std::string& kind, const std::string& name, cGameObject* parent) {
    return static_cast<cGameCamera*>(Make(kind, name, parent));
  }
  static D3DXMATRIX Perspective(float fov, float aspect, float zNear, float zFar) {
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, fov, aspect, zNear, zFar);
    return projection;
  }
};

// Records the pick ray the input pass has when it reaches the object.
class cRayProbe : public cGameObject {
 public:
  using cGameObject::cGameObject;
  void PrepareInput() override { ray = GetGameScene()->GetPickRay(); }
  cRay ray;
};

}  // namespace

// The design screen is twice as wide as high; a camera projects over its proportions whatever
// its aspect, a camera_ex over its own aspect (4/3 unless set).
TEST_F(CameraKindsGlTest, APropertyChangeRebuildsTheProjectionAtTheNextUpdate) {
  graphics->SetDesignRect(0, 0, 800, 400);
  struct {
    const char* kind;
    const char* property;
    const char* value;
    D3DXMATRIX projection;
  } cases[] = {
      {"camera", "fov", "1", Perspective(1, 2, 1, 1000)},
      {"camera", "aspect", "3", Perspective(kPi / 2, 2, 1, 1000)},
      {"camera", "zfar", "50", Perspective(kPi / 2, 2, 1, 50)},
      {"camera_ex", "aspect", "3", Perspective(kPi / 2, 3, 1, 1000)},
      {"camera_ex", "fov", "1", Perspective(1, 4.0f / 3, 1, 1000)},
      {"camera_ex", "znear", "2", Perspective(kPi / 2, 4.0f / 3, 2, 1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.property);
    cGameCamera* camera = MakeCamera(c.kind, "eye", scene->GetRoot());
    camera->SetString(c.property, c.value);
    ExpectMatrixNear(camera->GetCamera().GetProjection(), D3DXMATRIX());
    scene->Update(0);
    EXPECT_FALSE(camera->IsProjectionDirty());
    ExpectMatrixNear(camera->GetCamera().GetProjection(), c.projection);
    delete camera;
  }
}

// A camera builds its view from its local matrix, a camera_ex from its world matrix; the offset
// (twice the size, moved by (5, 6, 7)) comes first either way.
TEST_F(CameraKindsGlTest, ViewIsTheInverseOfTheOffsetTimesThePlacement) {
  auto* parent = new cGameObject("parent", scene->GetRoot());
  D3DXMATRIX parentPlacement, local;
  D3DXMatrixTranslation(&parentPlacement, 100, 0, 0);
  parent->SetLocalMatrix(parentPlacement);
  D3DXMatrixTranslation(&local, 0, 20, 0);
  struct {
    const char* kind;
    D3DXVECTOR3 eye;
  } cases[] = {{"camera", {5, 26, 7}}, {"camera_ex", {105, 26, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    cGameCamera* camera = MakeCamera(c.kind, "eye", parent);
    camera->SetLocalMatrix(local);
    camera->SetString("offset", "2 0 0 0 2 0 0 0 2 5 6 7");
    EXPECT_EQ(camera->GetString("offset"),
              "2.000000 0.000000 0.000000 0.000000 2.000000 0.000000 0.000000 0.000000 2.000000 5.000000 6.000000 "
              "7.000000");
    camera->SetString("fov", "1");
    RefreshTransforms(parent);
    scene->Update(0);
    D3DXMATRIX scale, move, cameraWorld, expected;
    D3DXMatrixScaling(&scale, 2, 2, 2);
    D3DXMatrixTranslation(&move, c.eye.x, c.eye.y, c.eye.z);
    D3DXMatrixMultiply(&cameraWorld, &scale, &move);
    D3DXMatrixInverse(&expected, nullptr, &cameraWorld);
    ExpectMatrixNear(camera->GetCamera().GetView(), expected);
    delete camera;
  }
}

TEST_F(CameraKindsGlTest, OrthoTakesTheDefaultCamerasProjectionAndKeepsItsOwnView) {
  cGameCamera* camera = MakeCamera("camera", "eye", scene->GetRoot());
  D3DXMATRIX local;
  D3DXMatrixTranslation(&local, 10, 20, -5);
  camera->SetLocalMatrix(local);
  camera->SetString("ortho", "true");
  scene->Update(0);
  ExpectMatrixNear(camera->GetCamera().GetProjection(), screenCamera->GetProjection());
  EXPECT_EQ(camera->GetCamera().GetFar(), 2000);
  D3DXMATRIX view;
  D3DXMatrixTranslation(&view, -10, -20, 5);
  ExpectMatrixNear(camera->GetCamera().GetView(), view);
}

// The camera loaded last goes to the front of its siblings; everything is collected with the
// camera collected most recently before it.
TEST_F(CameraKindsGlTest, TheLastLoadedCameraMovesToTheFrontAndCamerasHoldForWhatFollows) {
  auto* parent = new cGameObject("parent", scene->GetRoot());
  auto* a = new cScriptedObject("a", parent);
  cGameCamera* first = MakeCamera("camera", "first", parent);
  auto* f = new cScriptedObject("f", first);
  auto* b = new cScriptedObject("b", parent);
  cGameCamera* second = MakeCamera("camera_ex", "second", parent);
  auto* s = new cScriptedObject("s", second);
  first->OnLoaded();
  second->OnLoaded();
  std::vector<std::string> order;
  for (const cGameObject* child : parent->GetChildren()) order.push_back(child->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "a", "b"}));

  cDrawList list;
  cCamera* camera = nullptr;
  parent->CollectForDrawing(list, camera);
  std::vector<std::pair<cGameObject*, cCamera*>> collected;
  for (const cDrawEntry& entry : list) collected.emplace_back(entry.object, entry.camera);
  cCamera* firstCamera = &first->GetCamera();
  EXPECT_EQ(collected, (std::vector<std::pair<cGameObject*, cCamera*>>{
                           {s, &second->GetCamera()}, {f, firstCamera}, {a, firstCamera}, {b, firstCamera}}));
  EXPECT_EQ(camera, firstCamera) << "a camera does not restore the camera it replaced";
}

// The input pass visits the default camera, the object under it, the camera_ex and the object
// under that: each object finds the ray of the camera visited last before it.
TEST_F(CameraKindsGlTest, PrepareInputSetsThePickRayForWhatIsVisitedAfterIt) {
  cSingletonList inputList;
  auto host = std::make_unique<cFakeHost>();
  host->cursor = {16, 12};
  auto* input = new cInputManager(inputList, std::make_unique<cFakeInputSystem>(), std::move(host));
  ASSERT_TRUE(input->Init(false));
  auto* onScreen = new cRayProbe("on screen", scene->GetDefaultCamera());
  cGameCamera* eye = MakeCamera("camera_ex", "eye", scene->GetDefaultCamera());
  eye->SetString("fov", "1");
  auto* seen = new cRayProbe("seen", eye);
  scene->Update(0);
  scene->ProcessInput();

  const cRay screenRay = screenCamera->Unproject({16, 12, 0}, D3DXMATRIX());
  const cRay eyeRay = eye->GetCamera().Unproject({16, 12, 0}, D3DXMATRIX());
  ExpectVectorNear(onScreen->ray.origin, screenRay.origin, 1e-3f);
  ExpectVectorNear(onScreen->ray.direction, screenRay.direction, 1e-2f);
  ExpectVectorNear(seen->ray.origin, eyeRay.origin, 1e-3f);
  ExpectVectorNear(seen->ray.direction, eyeRay.direction, 1e-2f);
  EXPECT_NEAR(onScreen->ray.origin.x, 256, 1e-2f) << "a quarter across the design screen";
  inputList.DeleteSingletons();
}

// Only a direct child "camera" that is a camera_ex is a screen camera. Drawn without a target,
// the subtree draws with the screen camera scissored to the screen's rectangle (the upper left
// quarter), or with the camera in force; the viewport and that camera come back after it.
TEST_F(CameraKindsGlTest, ScreenWithoutTargetDrawsItsSubtreeAndRestoresTheViewport) {
  struct {
    const char* childKind;
    bool screenCamera;
    bool scissor;
  } cases[] = {{"", false, false}, {"camera", false, false}, {"camera_ex", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.childKind);
    auto* screen = static_cast<cGameCameraScreen*>(Make("camera_screen", "screen", scene->GetDefaultCamera()));
    screen->SetString("use_rt", "false");
    screen->SetModelByName("res.quad");
    PlaceInWorld(screen, Placement(0, 384, 512, 384));
    cGameObject* holder = *c.childKind ? Make(c.childKind, "camera", screen) : screen;
    auto* drawn = new cScriptedObject("drawn", holder);
    screen->OnLoaded();
    EXPECT_EQ(screen->GetScreenCamera() != nullptr, c.screenCamera);

    bool scissor = false;
    RECT scissorRect{};
    drawn->model.onDraw = [&] {
      scissor = graphics->IsScissorEnabled();
      scissorRect = graphics->GetScissorRect();
      graphics->SetViewport(1, 2, 3, 4, 0, 1);
    };
    RenderFrame();
    EXPECT_EQ(drawn->model.draws, 1);
    EXPECT_EQ(scissor, c.scissor);
    if (c.scissor) {
      EXPECT_EQ((std::vector<int32_t>{scissorRect.left, scissorRect.top, scissorRect.right, scissorRect.bottom}),
                (std::vector<int32_t>{0, 0, 32, 24}));
    }
    EXPECT_EQ((std::vector<int32_t>{graphics->GetViewport().x, graphics->GetViewport().width}),
              (std::vector<int32_t>{0, kWidth}));
    EXPECT_EQ(graphics->GetCurrentCamera(), screenCamera);
    EXPECT_FALSE(graphics->IsScissorEnabled());
    delete screen;
  }
}

// Through a target, the screen camera takes the box's proportions and the target's used part is
// as wide as the box's lower edge appears (half the viewport). A box without width or height
// keeps the camera's aspect and leaves the part unset.
TEST_F(CameraKindsGlTest, ScreenThroughTargetFitsTheCameraAndTheTargetPartToItsBox) {
  struct {
    const char* name;
    cAABB box;
    float aspect;
    int32_t partWidth, partHeight;
  } cases[] = {
      {"twice as wide", {{0, 0, 0}, {2, 1, 0}}, 2, 32, 16},
      {"no height", {{0, 0, 0}, {2, 0, 0}}, 4.0f / 3, 0, 0},
      {"no width", {{0, 0, 0}, {0, 1, 0}}, 4.0f / 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* screen = static_cast<cGameCameraScreen*>(Make("camera_screen", "screen", scene->GetDefaultCamera()));
    screen->SetModelByName("res.nowhere");
    screen->SetLocalBox(c.box);
    PlaceInWorld(screen, Placement(0, 0, 256, 384));
    auto* camera = static_cast<cGameCameraEx*>(Make("camera_ex", "camera", screen));
    auto* drawn = new cScriptedObject("drawn", camera);
    screen->OnLoaded();
    RenderFrame();
    EXPECT_EQ(drawn->model.draws, 1);
    EXPECT_FLOAT_EQ(camera->GetAspect(), c.aspect);
    const cDirectXGraphics::cViewport& part = screen->TargetModel().GetSubViewport();
    EXPECT_EQ((std::vector<int32_t>{part.width, part.height}), (std::vector<int32_t>{c.partWidth, c.partHeight}));
    EXPECT_EQ(graphics->GetRenderTargetTop(), -1);
    delete screen;
  }
}

// The outer clip rect covers the upper left quarter of the screen, the inner one the right half:
// the inner one's children are scissored to its own rectangle, not to the overlap (none).
TEST_F(CameraKindsGlTest, ClipRectScissorsItsChildrenAndAnInnerOneReplacesTheScissor) {
  auto* outer = static_cast<cGameClipRect*>(Make("clip_rect", "outer", scene->GetDefaultCamera()));
  EXPECT_EQ(outer->GetChildren().front(), outer->GetClipCamera());
  EXPECT_EQ(outer->GetClipCamera()->GetName(), "outer");
  outer->SetModelByName("res.quad");
  PlaceInWorld(outer, Placement(0, 384, 512, 384));
  auto* inner = static_cast<cGameClipRect*>(Make("clip_rect", "inner", outer));
  inner->SetModelByName("res.quad");
  PlaceInWorld(inner, Placement(512, 0, 512, 768));
  auto* red = new cScriptedObject("red", outer);
  auto* blue = new cScriptedObject("blue", inner);
  red->model.onDraw = [&] { graphics->Clear(kRed); };
  blue->model.onDraw = [&] { graphics->Clear(kBlue); };
  RenderFrame();
  struct {
    uint32_t x, y;
    uint32_t colour;
  } probes[] = {{8, 8, kRed}, {30, 22, kRed}, {8, 36, kBlack}, {34, 8, kBlue}, {60, 44, kBlue}};
  for (const auto& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << p.x << ", " << p.y;
}
