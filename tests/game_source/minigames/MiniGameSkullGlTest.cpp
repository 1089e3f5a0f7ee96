/*
 * Drives the skull minigame by clicks and checks its rules: reflectors are picked up and set onto
 * points, each laser casts a beam, and a hit counts only when a beam ends on its own colour's
 * target. SetUp stores every reflector's start matrix, so AtHome can tell whether a reflector went
 * back exactly; Place picks a reflector up, clicks a point and expects an empty hand. Beam ends
 * are compared in the board's plane with z taken as 0. The last test plays the same solution
 * through a scenario host and reads the result from it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "minigames/SkullBeams.h"
#include "minigames/cMiniGameSkull.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameVB.h"
#include "source/impl/cVertexBufferModel.h"
#include "support/MathExpect.h"
#include "support/cMiniGameHost.h"

namespace {

// A reflector's name and the name of the point it goes onto; Place clicks them in that order.
struct cPlacement {
  const char* reflector;
  const char* point;
};

// The demo's solution: blue turned up, red up, green left, yellow right onto their targets.
const cPlacement kSolution[] = {{"tube_1", "point_3"}, {"tube_2", "point_6"}, {"tube_3", "point_4"}, {"tube_4", "point_1"}};
// Colour indices for the per-colour beam getters, in the order of kSolution's tubes and of the
// laser textures checked below.
constexpr size_t kBlue = 0, kRed = 1, kGreen = 2, kYellow = 3;

class MiniGameSkullGlTest : public cMiniGameTest {
 protected:
  void SetUp() override {
    skull = Open<cMiniGameSkull>("skull");
    ASSERT_NE(skull, nullptr);
    // Taken before any click, so these are the start poses that going home and Reopen must
    // restore.
    for (cGameObject* reflector : skull->GetReflectors()) homes[reflector] = reflector->GetLocalMatrix();
  }
  cGameObject* Child(const std::string& name) const { return skull->FindChild(name); }
  bool AtHome(const std::string& reflector) const {
    // memcmp asks for a bit-identical matrix, not a near one; homes.at throws for a name that is
    // not among GetReflectors.
    return std::memcmp(&homes.at(Child(reflector)), &Child(reflector)->GetLocalMatrix(), sizeof(D3DXMATRIX)) == 0;
  }
  void PickUp(const std::string& reflector) {
    ClickAt(Child(reflector));
    // The hand must hold the reflector right after the click, with no frames run in between.
    ASSERT_EQ(skull->GetCarried(), Child(reflector));
  }
  void Place(const cPlacement& placement) {
    PickUp(placement.reflector);
    ClickAt(Child(placement.point));
    // The second click always empties the hand, even on a taken point, which sends the reflector
    // home instead.
    ASSERT_EQ(skull->GetCarried(), nullptr);
  }
  // Where the colour's beam ends, and whether that is on the object.
  D3DXVECTOR3 End(size_t colour) const { return skull->GetBeamPoints(colour).back(); }
  // The target's z is dropped: beam points lie at z 0 (the buffer test reads a z of 0).
  void ExpectEndsOn(size_t colour, const std::string& object) {
    const D3DXVECTOR3 centre = Centre(Child(object));
    ExpectVectorNear(End(colour), {centre.x, centre.y, 0}, 0.05f);
  }

  cMiniGameSkull* skull = nullptr;
  std::map<cGameObject*, D3DXMATRIX> homes;
};

}  // namespace

TEST_F(MiniGameSkullGlTest, TheSolutionSendsEveryBeamToItsOwnTargetAndWins) {
  ASSERT_EQ(skull->GetReflectors().size(), 4u);
  ASSERT_EQ(skull->GetPoints().size(), 6u);
  EXPECT_EQ(skull->GetHitCount(), 0);
  // Kept to compare one pixel against the solved screen.
  const cRenderImage before = SaveScreenshot("MiniGameSkullGlTest_start");
  for (const cPlacement& placement : kSolution) {
    SCOPED_TRACE(placement.reflector);
    EXPECT_FALSE(skull->IsSolved());
    Place(placement);
    // GetPlacement gives the point under a placed reflector, and nullptr once it is home or
    // carried.
    EXPECT_EQ(skull->GetPlacement(Child(placement.reflector)), Child(placement.point));
  }
  const cRenderImage screen = SaveScreenshot("MiniGameSkullGlTest_solved");
  EXPECT_EQ(skull->GetHitCount(), 4);
  EXPECT_TRUE(skull->IsSolved());
  ExpectEndsOn(kBlue, "reflector_blue_2");
  ExpectEndsOn(kRed, "reflector_red_2");
  ExpectEndsOn(kGreen, "reflector_green_2");
  ExpectEndsOn(kYellow, "reflector_yello_2");
  EXPECT_EQ(Plays("connect"), 4) << "one insert per reflector";
  EXPECT_EQ(Plays("victory"), 1);
  // The blue strip now crosses the board between its reflector and its target.
  const uint32_t strip[] = {600, uint32_t(cHeadlessGame::kScreenHeight - 400)};
  EXPECT_NE(screen.Pixel(strip[0], strip[1]), before.Pixel(strip[0], strip[1]));

  ClickAt(Child("tube_1"));
  EXPECT_EQ(skull->GetCarried(), nullptr) << "clicks are ignored once solved";
  ASSERT_TRUE(WaitClosed(skull));
  EXPECT_EQ(skull->GetResult(), "win");
}

// With nothing placed blue ends on "skill"; a reflector turning green to the right sends it onto
// the yellow target; two turning red up and then left put the blue target in front of the red one.
// None of them counts.
TEST_F(MiniGameSkullGlTest, ABeamEndingOnAnotherColoursTargetOrOnSkillDoesNotCount) {
  ExpectEndsOn(kBlue, "skill");
  // Red's unplaced beam ends at x 784 - 1000 = -216, y 300.
  ExpectVectorNear(End(kRed), {784 - 1000, 300, 0}, 0.05f);
  const struct {
    const char* what;
    std::vector<cPlacement> placements;
    size_t colour;
    const char* endsOn;
  } cases[] = {
      {"green on yellow", {{"tube_2", "point_4"}}, kGreen, "reflector_yello_2"},
      {"red on blue before red", {{"tube_2", "point_2"}, {"tube_4", "point_5"}}, kRed, "reflector_blue_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopened before each case, so the placements of one case don't carry into the next.
    Reopen(skull);
    for (const cPlacement& placement : c.placements) Place(placement);
    ExpectEndsOn(c.colour, c.endsOn);
    // Each beam here lands on a target of another colour, so nothing counts.
    EXPECT_EQ(skull->GetHitCount(), 0);
  }
}

TEST_F(MiniGameSkullGlTest, AReflectorSnapsOntoAFreePointAndElseGoesHome) {
  PickUp("tube_1");
  // A click off every point puts the carried reflector back home.
  game.Click(500, 480);
  EXPECT_TRUE(AtHome("tube_1")) << "put down off every point";
  EXPECT_EQ(skull->GetCarried(), nullptr);

  Place({"tube_1", "point_2"});
  const D3DXVECTOR3 point = Centre(Child("point_2"));
  // A placed reflector takes the point's x and y and stands at kPlacedDepth.
  ExpectVectorNear(Translation(Child("tube_1")->GetWorldMatrix()), {point.x, point.y, cMiniGameSkull::kPlacedDepth});
  EXPECT_FALSE(Child("point_2")->IsEnabled()) << "taken";
  EXPECT_EQ(Plays("connect"), 1);

  Place({"tube_3", "point_2"});
  // The point is disabled while taken, so tube_3 goes home and "connect" doesn't play again.
  EXPECT_TRUE(AtHome("tube_3")) << "the point is taken";
  EXPECT_EQ(skull->GetPlacement(Child("tube_3")), nullptr);
  EXPECT_EQ(Plays("connect"), 1);

  PickUp("tube_1");
  // Lifting a placed reflector also plays "connect", so the count rises to 2 and the point is
  // freed.
  EXPECT_EQ(Plays("connect"), 2) << "taken off";
  EXPECT_TRUE(Child("point_2")->IsEnabled());
  EXPECT_EQ(skull->GetPlacement(Child("tube_1")), nullptr);
  // Carried, it follows the pointer in front of the board.
  MoveTo(450, 420);
  // Two moves, so the check follows a change of pointer position; 0.5 allows for rounding in the
  // pick.
  MoveTo(460, 430);
  ExpectVectorNear(Translation(Child("tube_1")->GetWorldMatrix()), {460, 430, cMiniGameSkull::kPlacedDepth}, 0.5f);
}

TEST_F(MiniGameSkullGlTest, AReflectorAtHomeOrInTheHandNeverTurnsABeam) {
  Place({"tube_1", "point_3"});
  ExpectEndsOn(kBlue, "reflector_blue_2");
  EXPECT_EQ(skull->GetHitCount(), 1);
  PickUp("tube_1");
  // Held right over its point, the reflector still leaves blue running to "skill", and the hit
  // count drops from 1.
  MoveTo(Centre(Child("point_3")).x, Centre(Child("point_3")).y);
  ExpectEndsOn(kBlue, "skill");
  game.Click(500, 480);
  ASSERT_TRUE(AtHome("tube_1"));
  ExpectEndsOn(kBlue, "skill");
  EXPECT_EQ(skull->GetHitCount(), 0);
}

TEST_F(MiniGameSkullGlTest, ReopeningPutsEveryReflectorHomeAndFreesThePoints) {
  Place(kSolution[0]);
  Place(kSolution[1]);
  PickUp("tube_3");
  // Reopened while tube_3 is still carried, so the reset must also empty the hand.
  Reopen(skull);
  for (const char* reflector : {"tube_1", "tube_2", "tube_3", "tube_4"}) EXPECT_TRUE(AtHome(reflector)) << reflector;
  for (cGameObject* point : skull->GetPoints()) EXPECT_TRUE(point->IsEnabled()) << point->GetName();
  EXPECT_EQ(skull->GetCarried(), nullptr);
  EXPECT_EQ(skull->GetHitCount(), 0);
  ExpectEndsOn(kBlue, "skill");
}

// Each beam is a strip of six vertices per segment in its own buffer, drawn a little in front of
// the board with its laser's texture; the lasers stand in front of their beams.
TEST_F(MiniGameSkullGlTest, EachBeamsBufferHoldsTheStripAlongItsSegments) {
  const char* const textures[] = {"laser_blue", "laser_red", "laser_green", "laser_yellow"};
  for (size_t colour = 0; colour < cMiniGameSkull::kColours; ++colour) {
    SCOPED_TRACE(colour);
    cGameVB* beam = skull->GetBeam(colour);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetParent(), skull);
    EXPECT_EQ(beam->GetName(), cMiniGameSkull::kBeamNames[colour]);
    // _43 is the z translation of a row-major D3DX matrix.
    EXPECT_FLOAT_EQ(beam->GetLocalMatrix()._43, cMiniGameSkull::kBeamDepth);
    auto* model = dynamic_cast<cVertexBufferModel*>(beam->GetModel());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetTexture(), nullptr);
    EXPECT_EQ(model->GetTexture()->Name(), textures[colour]);
    // Two beam points per segment and six vertices each: blue unplaced has 2 points, 1 segment, 6
    // vertices.
    EXPECT_EQ(beam->GetVertexBuffer().GetCount(), 6 * skull->GetBeamPoints(colour).size() / 2);
    EXPECT_FLOAT_EQ(Child(cMiniGameSkull::kLaserNames[colour])->GetWorldMatrix()._43, cMiniGameSkull::kLaserDepth);
  }
  cDirectXVertexBuffer& buffer = skull->GetBeam(kBlue)->GetVertexBuffer();
  ASSERT_EQ(buffer.GetStride(), sizeof(cBeamVertex));
  ASSERT_EQ(buffer.GetCount(), 6u);
  const auto* vertices = static_cast<const cBeamVertex*>(buffer.Lock(0, 0));
  ASSERT_NE(vertices, nullptr);
  // Copied out before Unlock, so the checks read no mapped memory.
  const std::vector<cBeamVertex> read(vertices, vertices + 6);
  buffer.Unlock();
  // From the laser's centre to the foot of "skill", 3 units either side.
  EXPECT_NEAR(read[0].x, 240, 1e-3f);
  EXPECT_NEAR(read[0].y, 223, 1e-3f);
  EXPECT_NEAR(read[2].x, 784, 1e-3f);
  EXPECT_NEAR(read[2].y, 217, 1e-3f);
  EXPECT_EQ(read[2].u, 1);
  EXPECT_EQ(read[2].v, 1);
  EXPECT_EQ(read[5].z, 0);
}

// The board clips the minigame's drawing; the camera keeps the box through its updates.
TEST_F(MiniGameSkullGlTest, TheBoardsBoxClipsTheMiniGameAndSurvivesUpdates) {
  // Half a second of updates, so the box is read after the camera has been updated.
  game.RunFor(0.5f);
  const cCamera& camera = skull->GetMiniGameCamera()->GetCamera();
  EXPECT_TRUE(camera.IsScissorEnabled());
  const cAABB& clip = camera.GetClipBox();
  // A box 600 wide and 420 tall centred on (512, 384), z from 0 to 1.
  ExpectVectorNear(clip.min, {212, 174, 0}, 0.5f);
  ExpectVectorNear(clip.max, {812, 594, 1}, 0.5f);
}

TEST_F(MiniGameSkullGlTest, ItEndsThroughTheBorderAndShowsItsBoard) {
  ExpectItEndsThroughTheBorder(skull);
  skull->SetVisible(false);
  ExpectSceneInsideTheBorder("skull", 360, 190, "MiniGameSkullGlTest_");
}

// Through the scenario's game command: solved, the result takes the "win" branch.
TEST(MiniGameSkullHostGlTest, ASolvedSkullTakesTheScenariosWinBranch) {
  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameHost host(game, "skull");
  auto* skull = dynamic_cast<cMiniGameSkull*>(host.MiniGame());
  ASSERT_NE(skull, nullptr);
  // Clicks are sent only once the minigame reports kWorking.
  ASSERT_TRUE(game.RunUntil([&] { return skull->GetState() == cGameWindow::kWorking; }, 2));
  for (const cPlacement& placement : kSolution) {
    // No waits between clicks: a placement takes effect at the click.
    game.ClickObject(skull->FindChild(placement.reflector));
    game.ClickObject(skull->FindChild(placement.point));
  }
  EXPECT_TRUE(skull->IsSolved());
  // The host finishes only after the minigame has closed, so the result is read once IsFinished
  // holds.
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 3));
  EXPECT_EQ(host.Result(), "win");
}
