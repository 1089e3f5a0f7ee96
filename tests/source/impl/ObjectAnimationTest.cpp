/*
 * Checks an object's motion channel, where an object can own an animation player built from a
 * named scene track and holding named motions. PlayMotion reaches every player in the subtree,
 * hidden ones included. Most other commands by name act only where that motion is current. Playing
 * queries skip invisible objects. Updating an object advances the players of its visible subtree,
 * moving each object's local matrix.
 */
#include <gtest/gtest.h>

#include "fixtures/GSceneWriter.h"
#include "source/impl/cGameObject.h"
#include "support/HeldScene.h"
#include "support/ObjectProbes.h"

namespace {

// "moves.line": keys at 0, 1 and 2 s moving x from 0 to 10 to 20.
std::string LineScene() {
  cGSceneWriter writer;
  GSceneTrack track;
  track.name = writer.Name("line");
  // Key times and translations go into the writer's shared arrays, and the track keeps what Append
  // returns for them.
  track.keyTimes = writer.Append(writer.content.keyTimes, {0.0f, 1.0f, 2.0f});
  track.translations = writer.Append(writer.content.values3, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  writer.content.tracks.push_back(track);
  return writer.Write();
}

// root (player) with children "shown" (player), "hidden" (invisible, player) and "plain" (no
// player). Every player has "walk" (2 s) and "loop" (1 s, looping).
class ObjectAnimationTest : public cSceneObjectTest {
 protected:
  ObjectAnimationTest() {
    // Each motion is added to the three players; plain gets no track here.
    for (cGameObject* object : {&root, shown, hidden}) {
      object->ObjectAnimation().SetTrack("moves.line");
      object->ObjectAnimation().GetPlayer()->AddMotion("walk", {0, 2, 2, false});
      object->ObjectAnimation().GetPlayer()->AddMotion("loop", {0, 1, 1, true});
    }
    hidden->SetVisible(false);
  }

  // _41 is the x of the translation row of a D3DX matrix.
  static float X(const cGameObject* object) { return object->GetLocalMatrix()._41; }

  cHeldScene held{"moves", LineScene()};
  cGameObject root{"root", nullptr};
  cGameObject* shown = new cGameObject("shown", &root);
  cGameObject* hidden = new cGameObject("hidden", &root);
  cGameObject* plain = new cGameObject("plain", &root);
  cObjectAnimation& channel = root.ObjectAnimation();
};

}  // namespace

TEST_F(ObjectAnimationTest, SetTrackReplacesThePlayer) {
  plain->ObjectAnimation().SetTrack("moves.line");
  cAnimationPlayer* first = plain->ObjectAnimation().GetPlayer();
  ASSERT_NE(first, nullptr);
  first->AddMotion("walk", {0, 2, 2, false});
  plain->ObjectAnimation().SetTrack("moves.line");
  // The second SetTrack builds a new player, so the motion added to the first is gone.
  EXPECT_EQ(plain->ObjectAnimation().GetPlayer()->FindMotion("walk"), nullptr);
}

TEST_F(ObjectAnimationTest, PlayMotionReachesHiddenChildrenButPlayingQueriesDoNot) {
  shown->ObjectAnimation().GetPlayer()->AddMotion("hop", {0, 1, 1, true});
  hidden->ObjectAnimation().GetPlayer()->AddMotion("hop", {0, 1, 1, true});
  channel.PlayMotion("hop");
  EXPECT_TRUE(hidden->ObjectAnimation().GetPlayer()->IsPlaying());
  EXPECT_TRUE(channel.IsMotionPlaying("hop"));
  EXPECT_TRUE(channel.IsMotionLooping("hop"));

  shown->ObjectAnimation().StopMotion("hop");
  // Only the hidden child still plays "hop", and hidden objects do not count, while IsAnimating
  // still sees it.
  EXPECT_FALSE(channel.IsMotionPlaying("hop")) << "only the hidden child plays it";
  EXPECT_TRUE(channel.IsMotionLooping("hop")) << "current with its loop flag, playing or not";
  EXPECT_FALSE(channel.IsAnyPlaying());
  EXPECT_TRUE(channel.IsCurrentMotion("hop")) << "current counts everywhere";
  EXPECT_TRUE(root.IsAnimating()) << "a motion plays in the subtree";

  hidden->SetVisible(true);
  EXPECT_TRUE(channel.IsMotionPlaying("hop"));
  EXPECT_TRUE(channel.IsAnyPlaying());
}

TEST_F(ObjectAnimationTest, ObjectUpdateDrivesThePlayerAndDirectionTurnsItBack) {
  channel.PlayMotion("walk");
  root.Update(1.0f);
  // After 1 s of "walk" the key at 1 s gives x = 10.
  EXPECT_FLOAT_EQ(X(&root), 10);
  EXPECT_FLOAT_EQ(X(shown), 10);
  EXPECT_FLOAT_EQ(X(hidden), 0) << "hidden children are not updated";

  channel.SetMotionDirection("walk", false);
  // Turned back at 1 s, half a second returns to 0.5 s, so x = 5. The next full second runs past
  // the start, so the player stops at position 0.
  root.Update(0.5f);
  EXPECT_FLOAT_EQ(X(&root), 5);
  root.Update(1.0f);
  const cAnimationPlayer* player = root.ObjectAnimation().GetPlayer();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(player->GetPosition(), 0);
  EXPECT_FLOAT_EQ(X(&root), 0);
  EXPECT_FALSE(channel.IsMotionPlaying("walk"));
}

TEST_F(ObjectAnimationTest, OperationsByNameActWhereTheMotionIsCurrent) {
  channel.PlayMotion("walk");
  shown->ObjectAnimation().PlayMotion("loop");
  // Half a second for the visible players; the hidden one is not updated.
  root.Update(0.5f);

  EXPECT_EQ(channel.GetCurrentName(), "walk");
  EXPECT_EQ(plain->ObjectAnimation().GetCurrentName(), "");
  EXPECT_FLOAT_EQ(channel.GetMotionLength("loop"), 1) << "current or not";
  EXPECT_FLOAT_EQ(channel.GetMotionLength("none"), 0);
  EXPECT_FLOAT_EQ(channel.GetMotionTime("walk"), 0.5f);
  // The largest current length is walk's 2 s; "loop" is current only on shown and lasts 1 s.
  EXPECT_FLOAT_EQ(channel.GetMaxCurrentLength(), 2);
  EXPECT_FLOAT_EQ(channel.GetMaxCurrentTime(), 0.5f);
  EXPECT_TRUE(channel.IsMotionLooping("loop"));
  EXPECT_FALSE(channel.IsMotionLooping("walk"));

  channel.SeekMotion("walk", 1.5f);
  // 1.5 s lies halfway between the keys at 1 s (x = 10) and 2 s (x = 20), so x = 15, on the hidden
  // child as well.
  EXPECT_FLOAT_EQ(X(&root), 15);
  EXPECT_FLOAT_EQ(X(hidden), 15);
  EXPECT_FLOAT_EQ(shown->ObjectAnimation().GetPlayer()->GetElapsed(), 0.5f) << "another motion is current";
  EXPECT_FLOAT_EQ(channel.GetMotionTime("walk"), 1.5f);

  channel.StopMotion("walk");
  EXPECT_FALSE(channel.IsMotionPlaying("walk"));
  EXPECT_TRUE(channel.IsAnyPlaying());
  channel.ResumeMotion("walk");
  EXPECT_TRUE(channel.IsMotionPlaying("walk"));
  channel.StopAll();
  EXPECT_FALSE(channel.IsAnyPlaying());

  // Setting the loop flag reaches the motion on every player, even where another motion is
  // current.
  channel.SetMotionLoop("walk", true);
  EXPECT_TRUE(channel.IsMotionLooping("walk"));
  EXPECT_TRUE(hidden->ObjectAnimation().GetPlayer()->FindMotion("walk")->loop);
  EXPECT_TRUE(shown->ObjectAnimation().GetPlayer()->FindMotion("walk")->loop) << "not current there";
}

TEST_F(ObjectAnimationTest, CaptureBaseReadsTheOwnersLocalMatrixAndOptionallyTheSubtrees) {
  D3DXMATRIX doubled;
  D3DXMatrixScaling(&doubled, 2, 2, 2);
  root.SetLocalMatrix(doubled);
  shown->SetLocalMatrix(doubled);
  // false captures only root's base scale; true also captures shown's.
  channel.CaptureBase(false);
  EXPECT_FLOAT_EQ(root.ObjectAnimation().GetPlayer()->GetBaseScale().x, 2);
  EXPECT_FLOAT_EQ(shown->ObjectAnimation().GetPlayer()->GetBaseScale().x, 1);
  channel.CaptureBase(true);
  EXPECT_FLOAT_EQ(shown->ObjectAnimation().GetPlayer()->GetBaseScale().x, 2);
}
