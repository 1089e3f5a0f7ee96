/*
 * Checks cAnimationPlayer against a scene resource held as "moves", whose tracks are named as
 * "resource.track". Each test builds a fresh player on one object through Player(), which
 * registers the same six motions, and reads the pose back through the object's local matrix,
 * mostly its x translation. PlayMotion, Update and Seek move a position along the track. The tests
 * trace that position to key times and check the blended pose, the captured base transform and
 * when plain, reversed, looping and zero-length motions stop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/GSceneWriter.h"
#include "source/core/MathUtils.h"
#include "source/impl/cAnimationPlayer.h"
#include "source/impl/cGameObject.h"
#include "support/HeldScene.h"
#include "support/MathExpect.h"

namespace {

// Compares each channel separately with a tolerance, because blended values such as 0.5 come out
// of float interpolation and need not match exactly.
void ExpectColorNear(const cColor& actual, const cColor& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// A track of position keys only, moving along x.
void AddSlideTrack(cGSceneWriter& writer, const std::string& name, const std::vector<float>& times,
                   const std::vector<float>& xs) {
  // Only the name, key times and translations are filled, so the track has position keys alone;
  // times and xs pair up by index.
  GSceneTrack track;
  track.name = writer.Name(name);
  track.keyTimes = writer.Append(writer.content.keyTimes, times);
  std::vector<D3DXVECTOR3> positions;
  for (float x : xs) positions.push_back({x, 0, 0});
  track.translations = writer.Append(writer.content.values3, positions);
  writer.content.tracks.push_back(track);
}

// "moves.line": keys at 0, 1, 2 s with x = 0, 10, 20. "moves.damaged": key times 0, 0.6, 0.5
// that do not ascend. "moves.slide": the fixture's track of all four key kinds.
std::string MovesScene() {
  cGSceneWriter writer;
  AddSlideTrack(writer, "damaged", {0, 0.6f, 0.5f}, {0, 10, 20});
  AddGSceneTrack(writer, "slide");
  AddSlideTrack(writer, "line", {0, 1, 2}, {0, 10, 20});
  return writer.Write();
}

class AnimationPlayerTest : public testing::Test {
 protected:
  // Replaces any earlier player, so a loop can call this once per case; only the track reference
  // varies. On "moves.line" the tests below show walk covering keys 0 to 2 in 2 s, back running
  // down from time 2 to 1, loop repeating 0 to 1, still and instant having zero length, and past
  // starting at key 1 with a span that reaches beyond the last key.
  cAnimationPlayer& Player(const char* track = "moves.line") {
    player = std::make_unique<cAnimationPlayer>(object, track);
    player->AddMotion("walk", {0, 2, 2, false});
    player->AddMotion("back", {2, 1, 1, false});
    player->AddMotion("loop", {0, 1, 1, true});
    player->AddMotion("still", {0, 1, 0, false});
    player->AddMotion("instant", {0, 1, 0, true});
    player->AddMotion("past", {1, 5, 1, false});
    return *player;
  }
  // The fourth row of the matrix holds the translation, so _41 is the object's x; on moves.line it
  // is ten times the track time.
  float X() const { return object.GetLocalMatrix()._41; }

  // Declared before the object and the player, so the resource exists when a player looks up its
  // track, and the player, destroyed first, never outlives it.
  cHeldScene held{"moves", MovesScene()};
  cGameObject object{"object", nullptr};
  std::unique_ptr<cAnimationPlayer> player;
};

}  // namespace

TEST_F(AnimationPlayerTest, TrackReferenceNamesAResourceAndATrackInIt) {
  struct {
    const char* reference;
    bool hasTrack;
  } cases[] = {{"moves.line", true}, {"moves.slide", true}, {"moves", false},
               {"moves.Line", false}, {"nowhere.line", false}, {"", false}};
  // Each case calls Player again, so a failed lookup leaves nothing behind for the next case;
  // "moves.Line" shows the track name is matched case by case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    cAnimationPlayer& walker = Player(c.reference);
    EXPECT_EQ(walker.HasTrack(), c.hasTrack);
    walker.PlayMotion("walk");
    EXPECT_EQ(walker.IsPlaying(), c.hasTrack) << "without a track nothing plays";
  }
}

TEST_F(AnimationPlayerTest, NaturalMotionRunsUpTheTrackAndStopsAtItsEndPose) {
  cAnimationPlayer& walker = Player();
  walker.PlayMotion("walk");
  EXPECT_TRUE(walker.IsPlaying());
  EXPECT_EQ(walker.GetCurrentName(), "walk");
  EXPECT_FLOAT_EQ(X(), 0);
  // 0.5 s into walk is track time 0.5, between x 0 and 10, so x is 5; one more second gives time
  // 1.5 and x 15, and the last second runs past the end and clamps there.
  walker.Update(0.5f);
  EXPECT_FLOAT_EQ(X(), 5);
  walker.Update(1.0f);
  EXPECT_FLOAT_EQ(X(), 15);
  walker.Update(1.0f);
  EXPECT_FALSE(walker.IsPlaying());
  EXPECT_FLOAT_EQ(walker.GetPosition(), 2);
  EXPECT_FLOAT_EQ(walker.GetElapsed(), 2);
  EXPECT_FLOAT_EQ(X(), 20);
}

TEST_F(AnimationPlayerTest, ReverseMotionRunsDownTheTrackAndStopsAtItsEndPose) {
  cAnimationPlayer& walker = Player();
  // back starts at its upper key, time 2, and reports position 1 measured from its lower key at
  // time 1; after 0.25 s it is at time 1.75, x 17.5, and it finishes at position 0, time 1, x 10.
  walker.PlayMotion("back");
  EXPECT_FLOAT_EQ(walker.GetPosition(), 1);
  EXPECT_FLOAT_EQ(X(), 20);
  walker.Update(0.25f);
  EXPECT_FLOAT_EQ(walker.GetElapsed(), 0.25f);
  EXPECT_FLOAT_EQ(walker.GetPosition(), 0.75f);
  EXPECT_FLOAT_EQ(X(), 17.5f);
  walker.Update(1.0f);
  EXPECT_FALSE(walker.IsPlaying());
  EXPECT_FLOAT_EQ(walker.GetPosition(), 0);
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(AnimationPlayerTest, PlayingAgainRestartsOnlyWhatDoesNotLoop) {
  struct {
    const char* motion;
    float elapsedAfterReplay;
  } cases[] = {{"loop", 0.5f}, {"walk", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    cAnimationPlayer& walker = Player();
    walker.PlayMotion(c.motion);
    walker.Update(0.5f);
    walker.PlayMotion(c.motion);
    EXPECT_FLOAT_EQ(walker.GetElapsed(), c.elapsedAfterReplay);
    EXPECT_TRUE(walker.IsPlaying());
  }
  cAnimationPlayer& walker = Player();
  walker.PlayMotion("loop");
  walker.Update(0.5f);
  walker.Stop();
  walker.PlayMotion("loop");
  EXPECT_FLOAT_EQ(walker.GetElapsed(), 0) << "a stopped looping motion starts again";
}

TEST_F(AnimationPlayerTest, LoopingMotionWrapsInBothDirections) {
  cAnimationPlayer& walker = Player();
  walker.PlayMotion("loop");
  // 1.25 s on a span of length 1 wraps to 0.25, x 2.5; reversed, 0.5 s takes it to -0.25, which
  // wraps to 0.75, x 7.5.
  walker.Update(1.25f);
  EXPECT_TRUE(walker.IsPlaying());
  EXPECT_FLOAT_EQ(walker.GetPosition(), 0.25f);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  walker.SetDirection(false);
  walker.Update(0.5f);
  EXPECT_TRUE(walker.IsPlaying());
  EXPECT_FLOAT_EQ(walker.GetPosition(), 0.75f);
  EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(AnimationPlayerTest, SeekPlacesThePoseAndKeepsAStoppedPlayerStopped) {
  struct {
    const char* motion;
    float seconds;
    float position;
    float x;
  } cases[] = {
      {"loop", 2.5f, 0.5f, 5},   // wraps
      {"walk", 3, 2, 20},        // clamps to the end
      {"walk", 0.5f, 0.5f, 5},
      {"back", 0.5f, 0.5f, 15},  // half way down from 2 to 1
      {"instant", 2, 0, 10},     // nothing to wrap over: the upper pose
      {"past", 0.5f, 0.5f, 15},  // the span runs past the last key: it ends there
  };
  // Each case seeks once while playing and once after Stop; the second seek must place the same
  // pose without starting playback.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.motion << " " << c.seconds);
    cAnimationPlayer& walker = Player();
    walker.PlayMotion(c.motion);
    walker.Seek(c.seconds);
    EXPECT_FLOAT_EQ(walker.GetPosition(), c.position);
    EXPECT_FLOAT_EQ(X(), c.x);
    walker.Stop();
    walker.Seek(c.seconds);
    EXPECT_FALSE(walker.IsPlaying());
    EXPECT_FLOAT_EQ(X(), c.x);
  }
}

TEST_F(AnimationPlayerTest, ZeroLengthMotionStopsAtOnceAtTheUpperPose) {
  // Both motions have a zero third value; the player must not divide by it into a non-finite
  // position, must not keep playing, and leaves the pose at track time 1, x 10.
  for (const char* motion : {"still", "instant"}) {
    SCOPED_TRACE(motion);
    cAnimationPlayer& walker = Player();
    walker.PlayMotion(motion);
    EXPECT_FALSE(walker.IsPlaying());
    EXPECT_EQ(walker.GetCurrentName(), motion);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(std::isfinite(walker.GetPosition()));
  }
}

TEST_F(AnimationPlayerTest, KeyTimesThatDoNotAscendShowTheCurrentKey) {
  cAnimationPlayer& walker = Player("moves.damaged");
  // The span 0 to 0.8 reaches over the key at 0.6 and the earlier-timed key after it; the pose
  // must be a key's own x, 20, not a value blended along the falling times.
  walker.AddMotion("skew", {0, 0.8f, 1, false});
  walker.PlayMotion("skew");
  walker.Seek(0.9f);
  EXPECT_FLOAT_EQ(X(), 20) << "no extrapolation past the current key";
}

TEST_F(AnimationPlayerTest, PoseBlendsEveryKeyKindWhileTheCurrentKeyHasOne) {
  cAnimationPlayer& slider = Player("moves.slide");
  // A span of 1 over 1 s, so each Seek in seconds lands on the same track time.
  slider.AddMotion("slide", {0, 1, 1, false});
  slider.PlayMotion("slide");
  D3DXMATRIX start;
  D3DXMatrixScaling(&start, 3, 3, 3);  // base scale 1 plus the scale key 2
  ExpectMatrixNear(object.GetLocalMatrix(), start);
  ExpectColorNear(object.GetColor(), {1, 0, 0, 1});

  slider.Seek(0.25f);  // half way from key 0 to key 1
  const D3DXVECTOR3 yAxis{0, 1, 0};
  D3DXMATRIX quarter;
  D3DXMatrixRotationAxis(&quarter, &yAxis, 3.14159265f / 4);
  quarter._41 = 0.5f;
  ExpectMatrixNear(object.GetLocalMatrix(), quarter);
  ExpectColorNear(object.GetColor(), {0.5f, 0.5f, 0, 1});

  slider.Seek(0.75f);  // past the last rotation and scale keys: position only
  D3DXMATRIX moved;
  D3DXMatrixTranslation(&moved, 1, 0.5f, 0);
  ExpectMatrixNear(object.GetLocalMatrix(), moved);
  ExpectColorNear(object.GetColor(), {0, 0.5f, 0.5f, 0.75f});
}

TEST_F(AnimationPlayerTest, PoseIsLaidOverTheCapturedBase) {
  D3DXMATRIX local, scaling;
  // The base is rotated 90 degrees about z, scaled by 2 and moved 7 along x; the player takes it
  // from the object when Player() builds it.
  D3DXMatrixRotationZ(&local, 3.14159265f / 2);
  D3DXMatrixScaling(&scaling, 2, 2, 2);
  MatrixMultiply(local, scaling, local);
  local._41 = 7;
  object.SetLocalMatrix(local);
  cAnimationPlayer& walker = Player();
  ExpectVectorNear(walker.GetBaseScale(), {2, 2, 2});
  ExpectVectorNear(walker.GetBaseTranslation(), {7, 0, 0});
  walker.PlayMotion("walk");
  // At track time 1 the key's x is 10; the base rotation turns (10, 0, 0) into (0, 10, 0), which
  // replaces the base's translation of 7 while the rotation and scale rows stay as captured.
  walker.Seek(1);
  D3DXMATRIX expected = local;
  expected._41 = 0;
  expected._42 = 10;  // the key's x, turned by the base rotation
  ExpectMatrixNear(object.GetLocalMatrix(), expected);
}

TEST_F(AnimationPlayerTest, CaptureBaseSplitsScaleRotationAndTranslation) {
  D3DXMATRIX turned;
  D3DXMatrixRotationY(&turned, 0.5f);
  // Starts from the default matrix, then zeroes the first row, stretches the second to 3 and moves
  // x by 4; the row lengths 0, 3 and 1 are the expected scale.
  D3DXMATRIX flat;
  flat._11 = 0;
  flat._22 = 3;
  flat._41 = 4;
  struct {
    const char* name;
    D3DXMATRIX local;
    D3DXVECTOR3 scale;
    D3DXMATRIX rotation;
  } cases[] = {
      {"turned", turned, {1, 1, 1}, turned},
      {"zero-length row gives unit axes", flat, {0, 3, 1}, D3DXMATRIX()},
  };
  // One player captures both bases in turn, so each CaptureBase must replace the earlier base
  // completely, translation included.
  cAnimationPlayer& walker = Player();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    walker.CaptureBase(c.local);
    ExpectVectorNear(walker.GetBaseScale(), c.scale);
    ExpectMatrixNear(walker.GetBaseRotation(), c.rotation);
    ExpectVectorNear(walker.GetBaseTranslation(), {c.local._41, c.local._42, c.local._43});
  }
}
