#include <cmath>
#include <string>

#include "CarryGameFixture.h"
#include "minigames/cMiniGameDevice.h"
#include "platform/crt/CrtRandom.h"
#include "source/core/cMatrix.h"
#include "support/MathExpect.h"

namespace {

// The demo's "device": four parts at home at z -5, well apart, on a background the size of the
// carry area and more.
class MiniGameDeviceGlTest : public cCarryGameTest {
 protected:
  void SetUp() override {
    CrtSeedRandom(7);
    device = Open<cMiniGameDevice>("device");
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetParts().size(), 4u);
  }
  cGameObject* Part(size_t k) const { return device->GetParts()[k]; }
  size_t IndexOf(const cGameObject* part) const {
    return size_t(std::find(device->GetParts().begin(), device->GetParts().end(), part) -
                  device->GetParts().begin());
  }
  // Clicks the middle of the part; which part is held depends on what lies on top there.
  size_t PickUp(size_t k) {
    const D3DXVECTOR3 at = Centre(Part(k));
    game.Click(at.x, at.y);
    EXPECT_NE(device->GetHeld(), nullptr);
    return IndexOf(device->GetHeld());
  }
  void Turn() {
    const D3DXVECTOR3 at = Translation(device->GetHeld()->GetLocalMatrix());
    game.RightClick(at.x, at.y);
  }
  // Right clicks until the angle test passes; how many it took.
  int TurnUntilRight(size_t k) {
    int turns = 0;
    while (!device->PassesAngleTest(k, Part(k)->GetLocalMatrix()) && turns < 12) {
      Turn();
      ++turns;
    }
    return turns;
  }
  void DropAt(float x, float y) {
    MoveTo(x, y);
    game.Click(x, y);
  }
  static void ExpectColour(cGameObject* part, const cColor& expected) {
    EXPECT_FLOAT_EQ(part->GetColor().r, expected.r);
    EXPECT_FLOAT_EQ(part->GetColor().a, expected.a);
  }

  cMiniGameDevice* device = nullptr;
};

// The x axis of a pose turned k steps from the unturned home of "mashine_1".
D3DXMATRIX Turned(const D3DXMATRIX& home, int steps) {
  cMatrix pose = home;
  for (int step = 0; step < steps; ++step) pose.RotateZ(cMiniGameDevice::kTurnDegrees * 3.14159265f / 180);
  return pose;
}

}  // namespace

TEST_F(MiniGameDeviceGlTest, PartsRestAtTheLowestHomeDepthAndRiseTenWhenCarried) {
  EXPECT_FLOAT_EQ(device->GetRestZ(), -5);
  EXPECT_FLOAT_EQ(device->GetLiftZ(), -15);
  EXPECT_FLOAT_EQ(device->GetHome(0)._41, 352);
  EXPECT_FLOAT_EQ(device->GetHome(0)._42, 470);
}

// Each home has a socket under it, the part's outline with a rim of 4 all round, behind the
// loose parts, so a player sees where the part goes and how it lies.
TEST_F(MiniGameDeviceGlTest, EachHomeShowsASocketOfItsPartsShapeUnderTheParts) {
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    cGameObject* socket = device->FindChild("socket_" + std::to_string(k + 1));
    ASSERT_NE(socket, nullptr);
    EXPECT_GT(socket->GetLocalMatrix()._43, device->GetRestZ());
    const cAABB part = Part(k)->GetLocalBox(), hollow = socket->GetLocalBox();
    EXPECT_NEAR(hollow.max.x - hollow.min.x, part.max.x - part.min.x + 8, 0.01f);
    EXPECT_NEAR(hollow.max.y - hollow.min.y, part.max.y - part.min.y + 8, 0.01f);
    const D3DXVECTOR3 centre = Centre(socket), home = Translation(device->GetHome(k));
    EXPECT_NEAR(centre.x, home.x, 0.01f);
    EXPECT_NEAR(centre.y, home.y, 0.01f);
  }
}

// Every opening turns the parts by whole steps and lays them inside 242..782 x 194..574, loose.
TEST_F(MiniGameDeviceGlTest, OpeningScattersAndTurnsThePartsInsideTheScatterArea) {
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    SCOPED_TRACE(seed);
    CrtSeedRandom(seed);
    device->Open();
    game.Frame();
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      Part(k)->UpdateWorldBounds();
      RefreshTransforms(Part(k));
      const D3DXMATRIX& pose = Part(k)->GetLocalMatrix();
      const float halfWidth = Part(k)->GetLocalBox().max.x, halfHeight = Part(k)->GetLocalBox().max.y;
      EXPECT_GE(pose._41 - halfWidth, cMiniGameDevice::kScatterLeft - 0.01f);
      EXPECT_LE(pose._41 + halfWidth, cMiniGameDevice::kScatterRight + 0.01f);
      EXPECT_GE(pose._42 - halfHeight, cMiniGameDevice::kScatterBottom - 0.01f);
      EXPECT_LE(pose._42 + halfHeight, cMiniGameDevice::kScatterTop + 0.01f);
      EXPECT_FLOAT_EQ(pose._43, device->GetRestZ());
      const float turned = std::atan2(pose._12, pose._11) * 180 / 3.14159265f;
      const float steps = turned / cMiniGameDevice::kTurnDegrees;
      EXPECT_NEAR(steps, std::round(steps), 1e-3f) << turned;
      ExpectColour(Part(k), cMiniGameDevice::kLooseColor);
      EXPECT_FALSE(device->IsPlaced(k));
    }
  }
}

// Only the angle between the x axis and the y axis counts: home and half a turn pass, one step
// either way does not, however the rounding falls.
TEST_F(MiniGameDeviceGlTest, TheAngleTestPassesAtHomeAndHalfATurnOnly) {
  for (int steps = 0; steps < 12; ++steps) {
    SCOPED_TRACE(steps);
    EXPECT_EQ(device->PassesAngleTest(0, Turned(device->GetHome(0), steps)), steps == 0 || steps == 6);
  }
}

TEST_F(MiniGameDeviceGlTest, ACarriedPartFollowsThePointerInsideTheCarryAreaAndTwelveTurnsComeRound) {
  const size_t k = PickUp(0);
  ExpectColour(Part(k), cMiniGameDevice::kCarriedColor);
  EXPECT_EQ(Part(k)->GetParent()->GetChildren().back(), Part(k)) << "drawn and tested last";
  const struct {
    float x, y, expectedX, expectedY;
  } moves[] = {{400, 300, 400, 300}, {40, 700, 192, 624}, {1000, 20, 832, 144}};
  for (const auto& move : moves) {
    MoveTo(move.x, move.y);
    ExpectVectorNear(Translation(Part(k)->GetLocalMatrix()),
                     D3DXVECTOR3{move.expectedX, move.expectedY, device->GetLiftZ()}, 0.5f);
  }
  MoveTo(500, 400);
  const D3DXMATRIX before = Part(k)->GetLocalMatrix();
  GetSoundSet()->ClearRecord();
  for (int turn = 0; turn < 12; ++turn) Turn();
  EXPECT_EQ(Plays("wire_rotate"), 12u);
  const D3DXMATRIX after = Part(k)->GetLocalMatrix();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column)
      EXPECT_NEAR(after.m[row][column], before.m[row][column], 1e-4f);
  }
}

// Near enough snaps home (also from half a turn); ten or more away, or turned wrong, the part
// stays where it fell, lifted, until the next pick-up lets it sink.
TEST_F(MiniGameDeviceGlTest, ADropSnapsOnlyNearHomeAndTurnedRight) {
  const struct {
    const char* what;
    float offset;
    int extraTurns;
    bool snaps;
  } cases[] = {{"seven away", 7, 0, true},
               {"half a turn round", 0, 6, true},
               {"twelve away", 12, 0, false},
               {"one turn off", 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CrtSeedRandom(11);
    device->Open();
    game.Frame();
    GetSoundSet()->ClearRecord();
    const size_t k = PickUp(0);
    TurnUntilRight(k);
    for (int turn = 0; turn < c.extraTurns; ++turn) Turn();
    const float homeX = device->GetHome(k)._41, homeY = device->GetHome(k)._42;
    DropAt(homeX + c.offset, homeY);
    EXPECT_EQ(device->GetHeld(), nullptr);
    EXPECT_EQ(device->IsPlaced(k), c.snaps);
    EXPECT_EQ(Plays("connect"), c.snaps ? 1u : 0u);
    if (c.snaps) {
      ExpectMatrixNear(Part(k)->GetLocalMatrix(), device->GetHome(k), 1e-4f);
      ExpectColour(Part(k), cMiniGameDevice::kPlacedColor);
      continue;
    }
    ExpectColour(Part(k), cMiniGameDevice::kLooseColor);
    EXPECT_NEAR(Part(k)->GetLocalMatrix()._41, homeX + c.offset, 0.5f);
    EXPECT_FLOAT_EQ(Part(k)->GetLocalMatrix()._43, device->GetLiftZ());
    const size_t other = (k + 1) % 4;
    PickUp(other);
    EXPECT_FLOAT_EQ(Part(k)->GetLocalMatrix()._43, device->GetRestZ()) << "sinks at the next pick-up";
  }
}

TEST_F(MiniGameDeviceGlTest, EveryPartCarriedHomeSolvesAndClosesWithWin) {
  for (int placed = 0; placed < 4; ++placed) {
    SCOPED_TRACE(placed);
    size_t next = 0;
    while (device->IsPlaced(next)) ++next;
    const size_t k = PickUp(next);
    ASSERT_FALSE(device->IsPlaced(k));
    ASSERT_LT(TurnUntilRight(k), 12);
    DropAt(device->GetHome(k)._41, device->GetHome(k)._42);
    ASSERT_TRUE(device->IsPlaced(k));
  }
  EXPECT_TRUE(device->IsSolved());
  EXPECT_EQ(Plays("victory"), 1u);
  ASSERT_TRUE(game.RunUntil([&] { return !device->IsVisible(); }, 2));
  EXPECT_EQ(device->GetResult(), "win");
}
