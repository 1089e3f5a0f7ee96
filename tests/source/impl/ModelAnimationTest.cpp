/*
 * Exercises an object's model animation channel over a small tree of counting models. Play reaches
 * every model in the subtree, hidden ones included, and position, loop and stop calls by name
 * reach the models where that animation is current. Playing queries count only visible objects.
 * Lengths and times take the largest value found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "source/impl/cGameObject.h"
#include "support/ObjectProbes.h"

namespace {

// root (model, length 1) with children "shown" (model, length 2), "hidden" (invisible, model,
// length 3) and "plain" (no model).
class ModelAnimationTest : public cSceneObjectTest {
 protected:
  ModelAnimationTest() {
    root.SetModel(&rootModel);
    shown->SetModel(&shownModel);
    hidden->SetModel(&hiddenModel);
    hidden->SetVisible(false);
    rootModel.length = 1;
    shownModel.length = 2;
    hiddenModel.length = 3;
  }

  // The models are declared before root, so the objects that point at them are destroyed first.
  cCountingModel rootModel, shownModel, hiddenModel;
  cGameObject root{"root", nullptr};
  cGameObject* shown = new cGameObject("shown", &root);
  cGameObject* hidden = new cGameObject("hidden", &root);
  cGameObject* plain = new cGameObject("plain", &root);
  cModelAnimation& channel = root.ModelAnimation();
};

}  // namespace

TEST_F(ModelAnimationTest, PlayReachesEveryModelButPlayingQueriesOnlyVisibleOnes) {
  channel.Play("open");
  for (cCountingModel* model : {&rootModel, &shownModel, &hiddenModel}) EXPECT_EQ(model->current, "open");
  EXPECT_EQ(channel.GetCurrentName(), "open");
  EXPECT_EQ(plain->ModelAnimation().GetCurrentName(), "") << "no model";
  EXPECT_TRUE(channel.IsPlaying("open"));

  rootModel.playing = shownModel.playing = false;
  hiddenModel.looping = true;
  // Only the hidden child's model still plays, and hidden objects do not count, so this and the
  // next two queries are false; IsAnimating still sees it.
  EXPECT_FALSE(channel.IsPlaying("open")) << "only the hidden child plays";
  EXPECT_FALSE(channel.IsAnyPlaying());
  EXPECT_FALSE(channel.IsPlayingLooped("open"));
  EXPECT_TRUE(root.IsAnimating());

  hidden->SetVisible(true);
  EXPECT_TRUE(channel.IsPlaying("open"));
  EXPECT_TRUE(channel.IsAnyPlaying());
  EXPECT_TRUE(channel.IsPlayingLooped("open"));
  EXPECT_TRUE(channel.IsPlayingFlagged("open"));
  EXPECT_FALSE(channel.IsPlayingLooped("close"));
}

TEST_F(ModelAnimationTest, LengthsAndTimesAreTheLargestOverTheWholeSubtree) {
  channel.Play("open");
  shown->ModelAnimation().Play("close");
  rootModel.time = 0.5f;
  hiddenModel.time = 0.25f;
  // The hidden model's 3 s beats root's 1 s; "close" is current only on shown, at 2 s.
  EXPECT_FLOAT_EQ(channel.GetLength("open"), 3) << "hidden models count";
  EXPECT_FLOAT_EQ(channel.GetLength("close"), 2);
  EXPECT_FLOAT_EQ(channel.GetLength("none"), 0);
  EXPECT_FLOAT_EQ(channel.GetMaxPlayingLength(), 3);
  EXPECT_FLOAT_EQ(channel.GetMaxPlayingTime(), 0.5f);
  hiddenModel.playing = false;
  // With the hidden model stopped, only shown (2 s, playing "close") and root (1 s) remain.
  EXPECT_FLOAT_EQ(channel.GetMaxPlayingLength(), 2);
}

TEST_F(ModelAnimationTest, PositionsAndStopsGoToTheModelsOfTheNamedAnimation) {
  channel.Play("open");
  shown->ModelAnimation().Play("close");

  // Position is a fraction of each model's own length: root 0.5 × 1 = 0.5 and hidden 0.5 × 3 =
  // 1.5. Shown plays "close" and stays at 0.
  channel.SetPosition("open", 0.5f);
  EXPECT_FLOAT_EQ(rootModel.time, 0.5f);
  EXPECT_FLOAT_EQ(shownModel.time, 0);
  EXPECT_FLOAT_EQ(hiddenModel.time, 1.5f);

  // 1.5 s of the longest, 3 s, is fraction 0.5, which gives the same times as above.
  channel.SetTime("open", 1.5f);  // of the longest, 3 s
  EXPECT_FLOAT_EQ(rootModel.time, 0.5f);
  EXPECT_FLOAT_EQ(hiddenModel.time, 1.5f);

  channel.SetPositionAll(1);
  EXPECT_FLOAT_EQ(shownModel.time, 2);

  channel.SetLoop("open", true);
  EXPECT_TRUE(hiddenModel.looping);
  EXPECT_FALSE(shownModel.looping);

  channel.Stop("open");
  EXPECT_FALSE(rootModel.playing);
  EXPECT_FALSE(hiddenModel.playing);
  EXPECT_TRUE(shownModel.playing);
  channel.StopAll();
  EXPECT_FALSE(shownModel.playing);
}

TEST_F(ModelAnimationTest, SetTimeOfAnAnimationWithoutLengthGoesToItsStart) {
  rootModel.length = shownModel.length = hiddenModel.length = 0;
  channel.Play("open");
  rootModel.time = 7;
  // With every length 0 the time goes to the start, and no model is left with a non-finite time.
  channel.SetTime("open", 2);
  EXPECT_FLOAT_EQ(rootModel.time, 0);
  EXPECT_TRUE(std::isfinite(hiddenModel.time));
}
