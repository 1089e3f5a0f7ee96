#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderDevice.h"
#include "platform/window/Display.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/cCursorManager.h"
#include "support/FakeInput.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/cRecordingCursorHost.h"

namespace {

// A 64 x 64 device whose screen is the started video system's desktop, the meshes of
// MeshTestScene as "cursors", the mouse of fake devices, and a cursor manager over a recording
// host. The manager goes first at the end, then the meshes, then the device.
class CursorManagerGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    ASSERT_EQ(StartVideo(), 0);
    videoStarted = true;
    CreateDevice(kSize, kSize);
    ASSERT_GT(graphics->GetScreenWidth(), 0);
    auto hostOwned = std::make_unique<cRecordingCursorHost>();
    host = hostOwned.get();
    cursors = new cCursorManager(cursorServices, std::move(hostOwned));
    ASSERT_EQ(GetCursorManager(), cursors);
    ASSERT_EQ(GetInputManager(), input.manager);
  }
  void TearDown() override {
    if (videoStarted) StopVideo();
    World = View = Projection = ViewProjection = WorldViewProjection = D3DXMATRIX();
  }

  static const GSceneMesh* MeshRecord(const std::string& name) { return cMeshInstance(name).GetMesh().record; }
  const GSceneMesh* CurrentRecord() const {
    return cursors->GetCurrentMesh() != nullptr ? cursors->GetCurrentMesh()->GetMesh().record : nullptr;
  }
  static std::vector<uint32_t> StateValues(const cRenderRecord& record, D3DRENDERSTATETYPE state) {
    std::vector<uint32_t> values;
    for (const cRecordedCall& call : record.Calls()) {
      if (call.call == eRecordedCall::RenderState && call.state == uint32_t(state)) values.push_back(call.value);
    }
    return values;
  }

  static constexpr int32_t kSize = 64;
  bool videoStarted = false;
  cHeldScene held{"cursors", MeshTestScene()};
  cFakeInput input;
  cSingletonList cursorServices;
  cCursorManager* cursors = nullptr;
  cRecordingCursorHost* host = nullptr;
};

}  // namespace

TEST_F(CursorManagerGlTest, SetCursorTakesTheNamedMeshAndHotSpotOnlyWhenTheNameChanges) {
  cursors->AddCursor("arrow", "cursors.quad");
  cursors->AddCursor("wait", "cursors.cube");
  cursors->SetHotSpot("arrow", {1, 2, 0});
  cursors->SetHotSpot("wait", {3, 4, 0});
  const GSceneMesh* quad = MeshRecord("cursors.quad");
  const GSceneMesh* cube = MeshRecord("cursors.cube");
  ASSERT_NE(quad, nullptr);
  ASSERT_NE(cube, nullptr);

  struct cStep {
    const char* name;
    const char* cursor;
    const GSceneMesh* mesh;
    float hotSpotX;
  };
  const cStep steps[] = {
      {"a registered name", "arrow", quad, 1},
      {"the current name again", "arrow", quad, 1},
      {"a name without a drawn cursor", "nowhere", quad, 1},
      {"another registered name", "wait", cube, 3},
  };
  for (const cStep& step : steps) {
    SCOPED_TRACE(step.name);
    cursors->SetCursor(step.cursor);
    EXPECT_EQ(cursors->GetCurrentName(), step.cursor);
    EXPECT_EQ(CurrentRecord(), step.mesh);
    EXPECT_EQ(cursors->GetCurrentHotSpot().x, step.hotSpotX);
    // Between the steps the cursor just taken changes; taking it again must not pick that up.
    cursors->SetHotSpot(step.cursor, {9, 9, 0});
    if (std::string(step.cursor) == "arrow") cursors->SetHotSpot("arrow", {1, 2, 0});
  }

  cursors->SetHotSpot("wait", {5, 6, 0});
  cursors->AddCursor("wait", "cursors.quad");
  cursors->SetCursor("wait");
  EXPECT_EQ(cursors->GetCurrentHotSpot().x, 3) << "the current name does nothing";
  EXPECT_EQ(CurrentRecord(), quad) << "the cursor's own mesh, changed in place, is what is drawn";
  EXPECT_TRUE(host->given.empty()) << "switching drawn cursors leaves the system cursor alone";
}

// The object-cursor name is the model name less its "cursors.g_" prefix; a shorter name has none.
TEST_F(CursorManagerGlTest, ObjectCursorNamesDropThePrefixAndShortNamesGiveNone) {
  const struct {
    const char* model;
    const char* objectName;
  } cases[] = {{"cursors.g_hand", "hand"}, {"cursors.g_", ""}, {"cursors", ""}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(cursors->GetObjectCursorName(c.model), c.objectName);
    cursors->AddCursor(c.model, c.model);
  }
}

// Which cursor the application is given by Show and then by SetCursor (to a name without a system
// cursor), and whether Draw draws the mesh, by mode. In system-cursor mode, where no cursor is
// registered, the shown pointer is the arrow whatever use-arrow says; hidden is always none.
TEST_F(CursorManagerGlTest, ShowAndSetCursorGiveTheArrowOrNothingAndDrawDrawsOnlyTheShownMesh) {
  cursors->AddCursor("arrow", "cursors.quad");
  cursors->AddCursor("wait", "cursors.quad");
  cursors->SetCursor("arrow");
  const std::vector<HCURSOR> arrow{host->arrow};
  const std::vector<HCURSOR> none{nullptr};
  const std::vector<HCURSOR> nothing;
  const struct {
    const char* name;
    bool systemCursors;
    bool useArrow;
    bool shown;
    std::vector<HCURSOR> showGives;
    std::vector<HCURSOR> setCursorGives;
    int drawCalls;
  } cases[] = {
      {"arrow, shown", false, true, true, arrow, nothing, 0},
      {"arrow, hidden", false, true, false, none, nothing, 0},
      {"mesh, shown", false, false, true, none, nothing, 1},
      {"mesh, hidden", false, false, false, none, nothing, 0},
      {"system cursors, shown", true, false, true, arrow, arrow, 0},
      {"system cursors, hidden", true, false, false, none, nothing, 0},
      {"system cursors over the arrow, shown", true, true, true, arrow, arrow, 0},
      {"system cursors over the arrow, hidden", true, true, false, none, nothing, 0},
  };
  graphics->BeginFrame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cursors->SetSystemCursors(c.systemCursors);
    cursors->SetUseWindowsArrow(c.useArrow);
    host->given.clear();
    cursors->Show(c.shown);
    EXPECT_EQ(host->given, c.showGives);
    host->given.clear();
    cursors->SetCursor(cursors->GetCurrentName() == "arrow" ? "wait" : "arrow");
    EXPECT_EQ(host->given, c.setCursorGives);
    const int drawCalls = FrameDrawCallCount;
    cursors->Draw();
    EXPECT_EQ(FrameDrawCallCount - drawCalls, c.drawCalls);
  }
}

// The mouse's pixel lands on the cursor camera's near plane; the mesh is drawn there, moved by
// the hot spot in x and y, at depth -5 whatever the hot spot's depth, unlit and without depth
// testing, which come back as they were.
TEST_F(CursorManagerGlTest, TheMeshDrawsAtTheMouseMovedByTheHotSpotAtAFixedDepth) {
  cursors->AddCursor("arrow", "cursors.quad");
  cursors->SetHotSpot("arrow", {10, 20, 300});
  cursors->SetCursor("arrow");
  cursors->Show(true);
  input.host->lastMouseMove = {16, 48};
  input.Frame();

  graphics->BeginFrame();
  graphics->EnableZBuffer(true);
  graphics->EnableLighting(true);
  cRenderRecord& record = Record();
  cursors->Update(1.0f / 60);
  cursors->Draw();

  // A quarter across the 64-pixel viewport and a quarter up from its bottom, in screen units.
  const float screenWidth = float(graphics->GetScreenWidth());
  const float screenHeight = float(graphics->GetScreenHeight());
  EXPECT_NEAR(World._41, screenWidth / 4 + 10, 0.01f);
  EXPECT_NEAR(World._42, screenHeight / 4 + 20, 0.01f);
  EXPECT_EQ(World._43, cCursorManager::kCursorZ);
  EXPECT_EQ(graphics->GetCurrentCamera(), cursors->GetCamera());
  EXPECT_EQ(record.Count(eRecordedCall::DrawIndexed, 2), 1u) << "the quad's two triangles";
  EXPECT_EQ(StateValues(record, D3DRS_ZENABLE), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(StateValues(record, D3DRS_LIGHTING), (std::vector<uint32_t>{0, 1}));
  EXPECT_TRUE(graphics->GetZState());
  EXPECT_TRUE(graphics->IsLightingEnabled());
}
