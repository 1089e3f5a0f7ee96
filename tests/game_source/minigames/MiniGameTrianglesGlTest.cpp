/*
 * Tests for the triangles minigame, run through the shared minigame fixture. Each test deals a
 * start from a seeded generator, clicks tiles only once nothing moves, and checks the tiles'
 * states, sort values, light visibility, sounds and result. Deal reseeds and then reopens, so the
 * same seed always gives the same layout. TurnsToSolve measures each tile against kSolvedStates
 * modulo 3. AllLights gathers every tile child plus the named border lights for the visibility
 * sweeps. The second fixture opens no scene, so its test can add a scene resource before opening.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "minigames/cMiniGameTriangles.h"
#include "support/DebugCapture.h"
#include "support/MathExpect.h"

namespace {

// SetUp asserts that the opened game has exactly this many tiles, so the per-tile arrays and loops
// below can index by tile.
constexpr size_t kTiles = 16;
// The demo's tiles are solved turned these many thirds, which is what the generator deals right
// after the seed kSolvedSeed; kPlaySeed deals another start.
constexpr std::array<int32_t, kTiles> kSolvedStates = {2, 2, 0, 2, 1, 0, 1, 1, 1, 0, 0, 0, 2, 2, 2, 2};
constexpr uint32_t kSolvedSeed = 1, kPlaySeed = 2;
// AllLights looks these up by name and calls IsVisible on each result, so every name must exist in
// the scene the fixture opens.
const char* const kBorderLights[] = {"light_green_0",   "light_white_1",  "light_red_0",    "light_yellow_4",
                                     "light_yellow_0",  "light_red_4",    "light_white_0",  "light_green_15",
                                     "light_yellow_13", "light_green_16", "light_white_13", "light_red_13"};

class MiniGameTrianglesGlTest : public cMiniGameTest {
 protected:
  // Every test starts from the kPlaySeed deal, so tile states at the start are the same in every
  // run.
  void SetUp() override {
    triangles = Open<cMiniGameTriangles>("triangles");
    ASSERT_NE(triangles, nullptr);
    ASSERT_EQ(triangles->GetTiles().size(), kTiles);
    Deal(kPlaySeed);
  }
  // The seed is set before the reopen, so the deal depends only on the seed; Deal(kSolvedSeed)
  // gives exactly kSolvedStates.
  void Deal(uint32_t seed) {
    game.SeedRandom(seed);
    Reopen(triangles);
  }
  cGameObject* Tile(size_t tile) const { return triangles->GetTiles()[tile]; }
  // Once nothing moves, as a player's click would come.
  void Turn(size_t tile) {
    // A click during a turn is ignored (see AClickDuringATurnIsIgnored), so without this wait the
    // second click of TurnTimes would be lost.
    ASSERT_TRUE(WaitIdle(triangles));
    ClickAt(Tile(tile));
  }
  void TurnTimes(size_t tile, int32_t times) {
    for (int32_t turn = 0; turn < times; ++turn) Turn(tile);
  }
  // Adding 3 keeps the difference non-negative before the modulo. For example, solved state 0 and
  // current state 2 give (0 - 2 + 3) % 3 = 1 turn, since 2 + 1 wraps to 0.
  int32_t TurnsToSolve(size_t tile) const { return (kSolvedStates[tile] - triangles->GetState(tile) + 3) % 3; }
  // Every tile's light and every border light.
  std::vector<cGameObject*> AllLights() const {
    std::vector<cGameObject*> lights;
    for (cGameObject* tile : triangles->GetTiles()) {
      for (cGameObject* child : tile->GetChildren()) lights.push_back(child);
    }
    for (const char* light : kBorderLights) lights.push_back(triangles->FindChild(light));
    return lights;
  }
  // The light of the tile that stands nearest to the point: the one at the edge facing it.
  cGameObject* LightFacing(size_t tile, const D3DXVECTOR3& point) const {
    // Distance is measured in x and y only, ignoring z. Because best starts at 1e9, the first
    // light is always taken. The result is null only if the tile has no children.
    cGameObject* nearest = nullptr;
    float best = 1e9f;
    for (cGameObject* light : Tile(tile)->GetChildren()) {
      const D3DXVECTOR3 at = Centre(light);
      const float distance = std::hypot(at.x - point.x, at.y - point.y);
      if (distance < best) {
        best = distance;
        nearest = light;
      }
    }
    return nearest;
  }

  cMiniGameTriangles* triangles = nullptr;
};

// Opens a scene of its own.
class TrianglesSceneGlTest : public cMiniGameTest {};

}  // namespace

// Tiles 0, 5 and 15 each turn three times. After one turn the tile and its first light carry the
// turning sort values; after the third turn, state, pose and sorts are back.
TEST_F(MiniGameTrianglesGlTest, ThreeTurnsBringATileBackToItsStartPoseAndState) {
  for (size_t tile : {size_t(0), size_t(5), size_t(15)}) {
    SCOPED_TRACE(tile);
    const int32_t state = triangles->GetState(tile);
    const D3DXMATRIX pose = Tile(tile)->GetLocalMatrix();
    Turn(tile);
    EXPECT_EQ(triangles->GetTurning(), Tile(tile));
    EXPECT_EQ(triangles->GetState(tile), (state + 1) % 3);
    EXPECT_EQ(Tile(tile)->GetSort(), cMiniGameTriangles::kTurningSort);
    EXPECT_EQ(Tile(tile)->GetChildren().front()->GetSort(), cMiniGameTriangles::kTurningLightSort);
    TurnTimes(tile, 2);
    ASSERT_TRUE(WaitIdle(triangles));
    EXPECT_EQ(triangles->GetTurning(), nullptr);
    EXPECT_EQ(triangles->GetState(tile), state);
    ExpectMatrixNear(Tile(tile)->GetLocalMatrix(), pose, 0.01f);
    EXPECT_EQ(Tile(tile)->GetSort(), 0);
    EXPECT_EQ(Tile(tile)->GetChildren().front()->GetSort(), 0);
  }
  // Three tiles times three accepted turns gives nine "stone_take" plays.
  EXPECT_EQ(Plays("stone_take"), 9);
}

TEST_F(MiniGameTrianglesGlTest, AClickDuringATurnIsIgnored) {
  const int32_t first = triangles->GetState(1), second = triangles->GetState(2);
  Turn(1);
  // This click is not waited for, so it lands during tile 1's turn and must leave tile 2 alone.
  ClickAt(Tile(2));
  EXPECT_EQ(triangles->GetTurning(), Tile(1));
  EXPECT_EQ(triangles->GetState(2), second);
  Turn(2);
  EXPECT_EQ(triangles->GetState(1), (first + 1) % 3);
  EXPECT_EQ(triangles->GetState(2), (second + 1) % 3);
  // One sound per accepted click: the ignored click adds none.
  EXPECT_EQ(Plays("stone_take"), 2);
}

// Each tile but one turned to its solving state: exactly the lights at that tile's edges are out,
// its own, the border lights at its edges and its neighbours' lights facing it. The last turn
// lights them all and wins.
TEST_F(MiniGameTrianglesGlTest, AfterEachTurnExactlyTheLightsOfMatchingEdgesShine) {
  const struct {
    size_t tile;
    std::vector<const char*> borderLights;
    std::vector<size_t> neighbours;
  } cases[] = {{0, {"light_green_0", "light_white_1"}, {2}}, {11, {"light_green_16"}, {10, 12}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    Deal(kPlaySeed);
    // The chosen tile gets two extra turns, so it always ends one short. If it needs n turns, (n +
    // 2) % 3 leaves (n - n - 2) mod 3 = 1 still to go, which the next assertion checks.
    for (size_t tile = 0; tile < kTiles; ++tile) TurnTimes(tile, (TurnsToSolve(tile) + (tile == c.tile ? 2 : 0)) % 3);
    ASSERT_TRUE(WaitIdle(triangles));
    ASSERT_EQ(TurnsToSolve(c.tile), 1);
    std::set<cGameObject*> out(Tile(c.tile)->GetChildren().begin(), Tile(c.tile)->GetChildren().end());
    for (const char* light : c.borderLights) out.insert(triangles->FindChild(light));
    for (size_t neighbour : c.neighbours) out.insert(LightFacing(neighbour, Translation(Tile(c.tile)->GetWorldMatrix())));
    // Three own lights plus its border and neighbour lights. For tile 0 that is 3 + 2 + 1 = 6.
    // Matching the set size proves no two of them are the same object.
    ASSERT_EQ(out.size(), 3 + c.borderLights.size() + c.neighbours.size());
    for (cGameObject* light : AllLights()) EXPECT_EQ(light->IsVisible(), out.count(light) == 0) << light->GetName();
    EXPECT_FALSE(triangles->IsSolved());

    Turn(c.tile);
    // The winning turn is clicked without waiting, so solving is awaited within a timeout of 2.
    ASSERT_TRUE(game.RunUntil([&] { return triangles->IsSolved(); }, 2));
    for (cGameObject* light : AllLights()) EXPECT_TRUE(light->IsVisible()) << light->GetName();
  }
  SaveScreenshot("MiniGameTrianglesGlTest_solved");
  // Each of the two cases wins once.
  EXPECT_EQ(Plays("victory"), 2);
  // Tile 3 is clicked after the win. Turn waits for idle first, then the click must start no turn.
  Turn(3);
  EXPECT_EQ(triangles->GetTurning(), nullptr) << "clicks are ignored once solved";
  ASSERT_TRUE(WaitClosed(triangles));
  EXPECT_EQ(triangles->GetResult(), "win");
}

TEST_F(MiniGameTrianglesGlTest, AStartThatAlreadyMatchesWinsAtOnce) {
  // The screenshot shows the kPlaySeed start that SetUp dealt, before the reseed below.
  SaveScreenshot("MiniGameTrianglesGlTest_start");
  EXPECT_FALSE(triangles->IsSolved());
  // This deal needs no click: it must count as solved and play victory right after the reopen.
  Deal(kSolvedSeed);
  for (size_t tile = 0; tile < kTiles; ++tile) EXPECT_EQ(triangles->GetState(tile), kSolvedStates[tile]) << tile;
  EXPECT_TRUE(triangles->IsSolved());
  EXPECT_EQ(Plays("victory"), 1);
  ASSERT_TRUE(WaitClosed(triangles));
  EXPECT_EQ(triangles->GetResult(), "win");
}

// Per tile: 2 for two draws in five, 1 for two, 0 for one.
TEST_F(MiniGameTrianglesGlTest, TheStartStatesComeTwoFifthsTwoFifthsAndOneFifth) {
  // The pattern repeats every 10 draws with four 2s, four 1s and two 0s, that is 2/5, 2/5 and 1/5.
  // Draw 32767 has 32767 % 10 = 7, so it reads byDraw[7] = 2.
  const int32_t byDraw[10] = {2, 2, 1, 1, 0, 0, 2, 2, 1, 1};
  for (int draw = 0; draw < 30; ++draw) EXPECT_EQ(cMiniGameTriangles::StartState(draw), byDraw[draw % 10]) << draw;
  EXPECT_EQ(cMiniGameTriangles::StartState(32767), byDraw[7]);

  std::array<int, 3> counts{};
  // 60 deals of 16 tiles give 960 states, enough for each share to land within 0.04 of its fifths.
  constexpr int kDeals = 60;
  game.SeedRandom(kPlaySeed);
  for (int deal = 0; deal < kDeals; ++deal) {
    Reopen(triangles);
    for (size_t tile = 0; tile < kTiles; ++tile) ++counts[size_t(triangles->GetState(tile))];
  }
  const double all = kDeals * kTiles;
  EXPECT_NEAR(counts[2] / all, 0.4, 0.04);
  EXPECT_NEAR(counts[1] / all, 0.4, 0.04);
  EXPECT_NEAR(counts[0] / all, 0.2, 0.04);
}

// Each tile's lights in edge order, whatever their order among the tile's children (the demo
// lists them bottom first): an upright tile's left, right, bottom; an upside-down one's top,
// right, left. Seen in the tile's own space, which its turns do not change.
TEST_F(MiniGameTrianglesGlTest, ATilesLightsAreTakenInEdgeOrder) {
  const struct {
    size_t tile;
    int xSigns[3], ySigns[3];
  } cases[] = {{0, {-1, 1, 0}, {1, 1, -1}}, {2, {0, 1, -1}, {1, -1, -1}}, {9, {-1, 1, 0}, {1, 1, -1}}};
  // Values under 1 in size read as 0, so a light centred on an axis counts as lying on it.
  const auto sign = [](float value) { return std::fabs(value) < 1 ? 0 : value < 0 ? -1 : 1; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    // The order checked is that of GetTileLights, not that of the tile's children.
    const std::vector<cGameObject*> lights = triangles->GetTileLights(c.tile);
    ASSERT_EQ(lights.size(), 3u);
    for (size_t edge = 0; edge < 3; ++edge) {
      const D3DXVECTOR3 at = Translation(lights[edge]->GetLocalMatrix());
      EXPECT_EQ(sign(at.x), c.xSigns[edge]) << edge;
      EXPECT_EQ(sign(at.y), c.ySigns[edge]) << edge;
    }
  }
  const struct {
    const char* name;
    int32_t colour;
  } names[] = {{"light_red_3", 0},  {"light_green_t1", 2}, {"light_white", 1}, {"light_yellow_4", 3},
               {"light_blue", 3},   {"greenred", 0},      {"whitegreen", 2}};
  // From these cases: a name holding red reads 0 even when green comes first, green beats white,
  // and blue reads 3 like yellow.
  for (const auto& c : names) EXPECT_EQ(cMiniGameTriangles::ColourOf(c.name), c.colour) << c.name;
}

TEST_F(MiniGameTrianglesGlTest, ItEndsThroughTheBorderAndShowsItsTiles) {
  ExpectItEndsThroughTheBorder(triangles);
  triangles->SetVisible(false);
  ExpectSceneInsideTheBorder("triangles", 512, 488, "MiniGameTrianglesGlTest_");
}

// A scene whose tile has two lights and that lacks most tiles and border lights: each is logged,
// the tile is left out, and play goes on without ever matching.
TEST_F(TrianglesSceneGlTest, ATileWithFewerThanThreeLightsIsLeftOut) {
  // triangle_0 has three lights, triangle_1 has only two, and a single border light is given; the
  // other tiles and border lights are absent.
  game.AddSceneResource("triangles", R"(
      <geometry name="triangle_0" model="triangles.tile_0" local="1 0 0 0 1 0 0 0 1 512 488 0">
        <geometry name="light_red_a" model="triangles.light_red" local="1 0 0 0 1 0 0 0 1 -12 7 -1"/>
        <geometry name="light_red_b" model="triangles.light_red" local="1 0 0 0 1 0 0 0 1 12 7 -1"/>
        <geometry name="light_red_c" model="triangles.light_red" local="1 0 0 0 1 0 0 0 1 0 -14 -1"/>
      </geometry>
      <geometry name="triangle_1" model="triangles.tile_1" local="1 0 0 0 1 0 0 0 1 467 410 0">
        <geometry name="light_green_a" model="triangles.light_green" local="1 0 0 0 1 0 0 0 1 -12 7 -1"/>
        <geometry name="light_green_b" model="triangles.light_green" local="1 0 0 0 1 0 0 0 1 0 -14 -1"/>
      </geometry>
      <geometry name="light_red_0" model="triangles.light_red" local="1 0 0 0 1 0 0 0 1 440 440 -1"/>)");
  cDebugCapture log;
  // Seeded before Open, so the deal of tile 1's state is fixed.
  game.SeedRandom(kPlaySeed);
  auto* triangles = Open<cMiniGameTriangles>("triangles");
  ASSERT_NE(triangles, nullptr);
  EXPECT_NE(log.Text().find("the tile triangle_1 has 2 lights of 3"), std::string::npos) << log.Text();
  // The count of tiles kept is logged against the expected 16.
  EXPECT_NE(log.Text().find("triangles has 2 tiles of 16"), std::string::npos);
  EXPECT_NE(log.Text().find("no border light light_white_1"), std::string::npos);
  EXPECT_TRUE(triangles->GetTileLights(1).empty());
  ASSERT_EQ(triangles->GetTileLights(0).size(), 3u);
  const int32_t state = triangles->GetState(1);
  ClickAt(triangles->FindChild("triangle_1"));
  ASSERT_TRUE(WaitIdle(triangles));
  // A tile left out of the lighting still takes clicks and turns.
  EXPECT_EQ(triangles->GetState(1), (state + 1) % 3) << "it still turns";
  // Its two lights are never switched off, since the tile is not lit at all.
  for (cGameObject* untouched : triangles->FindChild("triangle_1")->GetChildren()) EXPECT_TRUE(untouched->IsVisible());
  EXPECT_FALSE(triangles->FindChild("light_red_0")->IsVisible()) << "its edge leads to a tile left out";
  EXPECT_FALSE(triangles->IsSolved());
}
