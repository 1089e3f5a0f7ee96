#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "BoardGameFixture.h"
#include "minigames/cMiniGameConnectors.h"
#include "source/impl/cGameCamera.h"

namespace {

// The demo's solution, by wire index: both "h" wires, the three "d" wires, the "v" wire.
const char* const kSolution[cMiniGameConnectors::kWires] = {"h_place_1", "h_place_2", "d_place_1",
                                                            "d_place_2", "d_place_3", "v_place_1"};

class MiniGameConnectorsGlTest : public cBoardGameTest {
 protected:
  void SetUp() override {
    connectors = Open<cMiniGameConnectors>("connectors");
    ASSERT_NE(connectors, nullptr);
    for (size_t wire = 0; wire < cMiniGameConnectors::kWires; ++wire) {
      ASSERT_NE(connectors->GetWire(wire), nullptr);
      homes[wire] = connectors->GetWire(wire)->GetLocalMatrix();
    }
  }
  cGameObject* Place(const std::string& name) const { return connectors->FindChild(name); }
  D3DXVECTOR3 LampCentre(int32_t lamp) const { return Centre(connectors->GetLamps().at(size_t(lamp))); }
  bool Lit(int32_t lamp) const { return connectors->GetLamps()[size_t(lamp)]->IsVisible(); }
  bool AtHome(size_t wire) const {
    return std::memcmp(&homes[wire], &connectors->GetWire(wire)->GetLocalMatrix(), sizeof(D3DXMATRIX)) == 0;
  }
  void Lay(size_t wire, const std::string& place) {
    ClickAt(connectors->GetWire(wire));
    ASSERT_EQ(connectors->GetHeldWire(), connectors->GetWire(wire));
    ClickAt(Place(place));
    ASSERT_EQ(connectors->GetHeldWire(), nullptr);
  }

  cMiniGameConnectors* connectors = nullptr;
  D3DXMATRIX homes[cMiniGameConnectors::kWires];
};

}  // namespace

TEST_F(MiniGameConnectorsGlTest, AtOpenOnlyWhatTheFixedLinksReachFromLampZeroIsLit) {
  ASSERT_EQ(connectors->GetLamps().size(), 36u);
  EXPECT_TRUE(Lit(0));
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(2));
  EXPECT_FALSE(Lit(cMiniGameConnectors::kGoalLamp));
  EXPECT_FALSE(connectors->GetIndicator()->IsVisible());
  EXPECT_FALSE(Place("h_place_1")->IsVisible()) << "places are hit targets only";
  EXPECT_EQ(connectors->GetPlaces(cMiniGameConnectors::ePlaceKind::kHorizontal).size(), 6u);
  EXPECT_EQ(connectors->GetWire(1)->GetName(), "wire_02");
  EXPECT_EQ(connectors->GetWire(2)->GetName(), "wire_01");
}

TEST_F(MiniGameConnectorsGlTest, TheSolutionRunsCurrentToTheThirtiethLampAndWins) {
  for (size_t wire = 0; wire < cMiniGameConnectors::kWires; ++wire) {
    SCOPED_TRACE(kSolution[wire]);
    EXPECT_FALSE(connectors->IsSolved());
    Lay(wire, kSolution[wire]);
    EXPECT_EQ(connectors->GetOccupied(wire), Place(kSolution[wire]));
    const D3DXVECTOR3 at = Translation(connectors->GetWire(wire)->GetWorldMatrix());
    EXPECT_NEAR(at.x, Centre(Place(kSolution[wire])).x, 0.01f);
  }
  SaveScreenshot("MiniGameConnectorsGlTest_solved");
  EXPECT_TRUE(connectors->IsSolved());
  EXPECT_TRUE(connectors->GetIndicator()->IsVisible());
  EXPECT_TRUE(Lit(cMiniGameConnectors::kGoalLamp));
  EXPECT_FALSE(Lit(35)) << "not on the path";
  EXPECT_EQ(Plays("connect"), cMiniGameConnectors::kWires);
  EXPECT_EQ(Plays("button_click"), cMiniGameConnectors::kWires);
  ClickAt(connectors->GetWire(0));
  EXPECT_EQ(connectors->GetHeldWire(), nullptr) << "clicks are ignored once solved";
  ASSERT_TRUE(game.RunUntil([&] { return connectors->GetState() != cGameWindow::kWorking; }, 3));
  EXPECT_EQ(connectors->GetResult(), "win");
}

// Taking a wire off removes the link it added and relights the board: lamps fed only through it
// go dark. "h_place_6" doubles the board's fixed link 0-1; lifting a wire from there leaves the
// fixed link, so lamp 1 stays lit and the board can still be solved. Open sends the wires home.
TEST_F(MiniGameConnectorsGlTest, PickingAWireOffRemovesOnlyItsOwnLinkAndRelights) {
  Lay(0, "h_place_1");
  EXPECT_TRUE(Lit(2) && Lit(3) && Lit(8));
  ClickAt(connectors->GetWire(0));
  EXPECT_FALSE(Lit(2) || Lit(3) || Lit(8));
  EXPECT_EQ(connectors->GetOccupied(0), nullptr);

  ClickAt(Place("h_place_6"));
  ASSERT_EQ(connectors->GetOccupied(0), Place("h_place_6"));
  ClickAt(connectors->GetWire(0));
  EXPECT_TRUE(connectors->IsLinked(0, 1)) << "the fixed link stays";
  EXPECT_TRUE(connectors->IsLinked(1, 0));
  EXPECT_TRUE(Lit(0) && Lit(1));

  ClickAt(Place("h_place_1"));
  EXPECT_TRUE(Lit(2));
  connectors->Open();
  EXPECT_TRUE(AtHome(0));
  EXPECT_EQ(connectors->GetOccupied(0), nullptr);
  EXPECT_FALSE(Lit(2));

  for (size_t wire = 0; wire < cMiniGameConnectors::kWires; ++wire) Lay(wire, kSolution[wire]);
  EXPECT_TRUE(connectors->IsSolved());
}

TEST_F(MiniGameConnectorsGlTest, ADropOnAnOccupiedAWrongOrNoPlaceSendsTheWireHome) {
  Lay(0, "h_place_1");
  const struct {
    const char* what;
    size_t wire;
    const char* place;  // null: a point of the board with no place
  } cases[] = {{"occupied", 1, "h_place_1"}, {"wrong kind", 1, "d_place_4"}, {"no place", 5, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClickAt(connectors->GetWire(c.wire));
    ASSERT_EQ(connectors->GetHeldWire(), connectors->GetWire(c.wire));
    EXPECT_FALSE(AtHome(c.wire));
    if (c.place != nullptr) {
      ClickAt(Place(c.place));
    } else {
      game.Click(600, 200);
    }
    EXPECT_EQ(connectors->GetHeldWire(), nullptr);
    EXPECT_TRUE(AtHome(c.wire));
    EXPECT_EQ(connectors->GetOccupied(c.wire), nullptr);
  }
  EXPECT_EQ(Plays("connect"), 1u);
}

// Each place lies midway between the two lamps it links, next to each other along a row ("h"),
// on a diagonal ("d") or down a column ("v"): where the board draws its slot.
TEST_F(MiniGameConnectorsGlTest, EveryPlaceLiesMidwayBetweenTheNeighbouringLampsItLinks) {
  using eKind = cMiniGameConnectors::ePlaceKind;
  const float pitch = LampCentre(1).x - LampCentre(0).x;
  ASSERT_GT(pitch, 0);
  const struct {
    eKind kind;
    float across, down;
  } kinds[] = {
      {eKind::kHorizontal, pitch, 0}, {eKind::kDiagonal, pitch, pitch}, {eKind::kVertical, 0, pitch}};
  for (const auto& kind : kinds) {
    for (cGameObject* place : connectors->GetPlaces(kind.kind)) {
      SCOPED_TRACE(place->GetName());
      int from = -1, to = -1;
      ASSERT_EQ(std::sscanf(place->GetString("link").c_str(), "%d-%d", &from, &to), 2);
      const D3DXVECTOR3 a = LampCentre(from), b = LampCentre(to), at = Centre(place);
      EXPECT_NEAR(std::abs(b.x - a.x), kind.across, 0.5f);
      EXPECT_NEAR(std::abs(b.y - a.y), kind.down, 0.5f);
      EXPECT_NEAR(at.x, (a.x + b.x) / 2, 0.5f);
      EXPECT_NEAR(at.y, (a.y + b.y) / 2, 0.5f);
    }
  }
}

// Between any two neighbouring lamps the board shows a trace, a quarter of the way out from each,
// exactly where they are linked before a wire is laid.
TEST_F(MiniGameConnectorsGlTest, TheBoardDrawsATraceExactlyWhereTwoLampsAreLinked) {
  constexpr uint32_t kTrace = 0xFFD8A050u;  // the demo board's traces
  const cRenderImage screen = SaveScreenshot("MiniGameConnectorsGlTest_open");
  // A quarter of the way from a to b.
  const auto traceNear = [&](const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    const float x = a.x + (b.x - a.x) / 4, y = a.y + (b.y - a.y) / 4;
    const uint32_t pixel = screen.Pixel(uint32_t(x), uint32_t(float(cHeadlessGame::kScreenHeight) - y));
    return MaxChannelDifference(pixel | 0xFF000000u, kTrace) <= 8;
  };
  const float pitch = LampCentre(1).x - LampCentre(0).x;
  const auto lamps = int32_t(connectors->GetLamps().size());
  int neighbours = 0;
  for (int32_t from = 0; from < lamps; ++from) {
    for (int32_t to = from + 1; to < lamps; ++to) {
      const D3DXVECTOR3 a = LampCentre(from), b = LampCentre(to);
      if (std::abs(b.x - a.x) > pitch * 1.5f || std::abs(b.y - a.y) > pitch * 1.5f) continue;
      ++neighbours;
      const bool drawn = traceNear(a, b) && traceNear(b, a);
      EXPECT_EQ(drawn, connectors->IsLinked(from, to)) << from << "-" << to;
    }
  }
  EXPECT_EQ(neighbours, 5 * 6 * 2 + 5 * 5 * 2) << "rows, columns and both diagonals of the 6 x 6 board";
}

// Carried in front (local z -326, layer 1), following the pointer only inside the border box.
TEST_F(MiniGameConnectorsGlTest, ACarriedWireFollowsThePointerOnlyInsideTheBorder) {
  cGameObject* wire = connectors->GetWire(5);
  ClickAt(wire);
  ASSERT_EQ(connectors->GetHeldWire(), wire);
  EXPECT_FLOAT_EQ(wire->GetLocalMatrix()._43, cMiniGameConnectors::kCarriedZ);
  EXPECT_EQ(wire->GetSort(), cMiniGameConnectors::kCarriedSort);
  const struct {
    float x, y;
    float expectX, expectY;
  } moves[] = {{500, 300, 500, 300}, {60, 60, 500, 300}, {980, 700, 500, 300}, {600, 400, 600, 400}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.x);
    game.MoveMouse(move.x, move.y);
    game.Frame();
    game.Frame();
    EXPECT_NEAR(wire->GetWorldMatrix()._41, move.expectX, 0.5f);
    EXPECT_NEAR(wire->GetWorldMatrix()._42, move.expectY, 0.5f);
  }
}

// The board clips the minigame's drawing; the camera keeps the box through its updates.
TEST_F(MiniGameConnectorsGlTest, TheBoardsBoxClipsTheMiniGameAndSurvivesUpdates) {
  game.RunFor(0.5f);
  const cCamera& camera = connectors->GetMiniGameCamera()->GetCamera();
  EXPECT_TRUE(camera.IsScissorEnabled());
  EXPECT_TRUE(camera.IsScissorFromClipBox());
  const cAABB& clip = camera.GetClipBox();
  cGameObject* back = connectors->FindChild("back");
  RefreshTransforms(back);
  back->UpdateWorldBounds();
  const cAABB& board = back->GetWorldBox();
  EXPECT_NEAR(clip.min.x, board.min.x, 0.5f);
  EXPECT_NEAR(clip.max.y, board.max.y, 0.5f);
  EXPECT_EQ(clip.min.z, 0);
  EXPECT_EQ(clip.max.z, 1);
}
