/*
 * Tests for the tube sequence minigame through cSequenceMiniGameFixture. The game draws an order
 * of the five valves. Pressing the next valve in that order plays its flute sound and fade and
 * advances progress; a wrong press resets progress to 0 and closes every opened valve. Press first
 * waits until the last press is judged, meaning no valve is pending and nothing animates. After
 * the fifth right press the key motion and sound play, then the game becomes solved, plays victory
 * and closes with "win".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/cMiniGameTube.h"
#include "SequenceMiniGameFixture.h"

namespace {

// The demo's "tube": five valves whose fades last 0.25 s, six indicators, "key" 0.5 s. The order
// of an opening is read through the accessor; each press waits until the last one was judged.
class MiniGameTubeGlTest : public cSequenceMiniGameFixture<cMiniGameTube> {
 protected:
  // Seed 5 fixes the order drawn at the first opening.
  void SetUp() override { Create("tube", 5); }

  bool WaitJudged() {
    // A press counts as judged once no valve is pending and nothing animates, within a timeout of
    // 3.
    return game.RunUntil([&] { return minigame->GetPressedValve() == nullptr && !minigame->IsAnimating(); }, 3);
  }
  void Press(int32_t valve) {
    ASSERT_TRUE(WaitJudged());
    game.ClickObject(minigame->GetValves()[size_t(valve)]);
  }
  // Returns the lowest valve not among order[0..step]. For example, with order {3, 0, ...} and
  // step 1, valves 0 and 3 are taken, so it returns 1. It returns -1 only if all valves are
  // already in that prefix.
  int32_t WrongValve(int32_t step) const {
    const auto& order = minigame->GetOrder();
    for (int32_t valve = 0; valve < cMiniGameTube::kValves; ++valve) {
      if (std::find(order.begin(), order.begin() + step + 1, valve) == order.begin() + step + 1) return valve;
    }
    return -1;
  }
  bool Plays(const std::string& object, const std::string& motion) const {
    // FindChild's result is dereferenced directly, so the named object must exist.
    return minigame->FindChild(object)->ObjectAnimation().IsMotionPlaying(motion);
  }
};

}  // namespace

TEST_F(MiniGameTubeGlTest, PressingTheValvesInOrderSolvesAfterTheKeyAndItsSound) {
  std::vector<int32_t> order = minigame->GetOrder();
  std::sort(order.begin(), order.end());
  // Sorted, the order is a permutation of the five valve indices.
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  GetSoundSet()->ClearRecord();
  for (int32_t step = 0; step < cMiniGameTube::kValves; ++step) {
    SCOPED_TRACE(step);
    const int32_t valve = minigame->GetOrder()[size_t(step)];
    Press(valve);
    EXPECT_EQ(minigame->GetPressedValve(), minigame->GetValves()[size_t(valve)]);
    EXPECT_FALSE(minigame->GetValves()[size_t(valve)]->IsEnabled());
    // Sound and object names count valves from 1, while indices count from 0.
    EXPECT_EQ(Played("flute" + std::to_string(valve + 1)), 1);
    const std::string number = std::to_string(valve + 1);
    EXPECT_TRUE(Plays("kapan_on_" + number, "klapan_" + number + "_on_fadein"));
    // Progress is read only after the pending valve clears.
    ASSERT_TRUE(game.RunUntil([&] { return minigame->GetPressedValve() == nullptr; }, 1));
    EXPECT_EQ(minigame->GetProgress(), step + 1);
  }
  // The key plays after the fifth press, but solving waits until the key and its sound have ended.
  EXPECT_TRUE(Plays("key", "key"));
  EXPECT_EQ(Played("keys"), 1);
  EXPECT_FALSE(minigame->IsSolved());
  ASSERT_TRUE(game.RunUntil([&] { return minigame->IsSolved(); }, 2));
  EXPECT_FALSE(minigame->IsAnimating());
  EXPECT_FALSE(minigame->IsSoundPlaying("keys"));
  EXPECT_EQ(Played("victory"), 1);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "win");
}

TEST_F(MiniGameTubeGlTest, AWrongPressClosesEveryOpenedValveAndStartsOver) {
  const int32_t first = minigame->GetOrder()[0];
  Press(first);
  ASSERT_TRUE(WaitJudged());
  ASSERT_EQ(minigame->GetProgress(), 1);
  const int32_t wrong = WrongValve(1);
  Press(wrong);
  // This wait's result is not asserted; it only gives the wrong press time to be judged.
  game.RunUntil([&] { return minigame->GetPressedValve() == nullptr; }, 1);
  EXPECT_EQ(minigame->GetProgress(), 0);
  for (int32_t valve : {first, wrong}) {
    const std::string number = std::to_string(valve + 1);
    EXPECT_TRUE(Plays("kapan_off_" + number, "klapan_" + number + "_off_fadein")) << valve;
    EXPECT_TRUE(Plays("kapan_on_" + number, "klapan_" + number + "_on_fadeout")) << valve;
  }
  for (cGameObject* valve : minigame->GetValves()) EXPECT_TRUE(valve->IsEnabled()) << valve->GetName();
  Press(minigame->GetOrder()[0]);
  ASSERT_TRUE(WaitJudged());
  EXPECT_EQ(minigame->GetProgress(), 1) << "the same order again";
}

// The indicator shows the progress: after a mistake it is back on its first step, wherever the
// mistake came.
TEST_F(MiniGameTubeGlTest, AfterAWrongPressTheIndicatorIsBackOnItsFirstStep) {
  const size_t indicators = 6;
  // Mistakes come after one and after three right presses. The second case starts from the reset
  // the first one left, so it again presses from order[0].
  for (int32_t rightPresses : {1, 3}) {
    SCOPED_TRACE(rightPresses);
    for (int32_t step = 0; step < rightPresses; ++step) Press(minigame->GetOrder()[size_t(step)]);
    Press(WrongValve(rightPresses));
    ASSERT_TRUE(WaitJudged());
    ASSERT_EQ(minigame->GetProgress(), 0);
    for (size_t indicator = 1; indicator <= indicators; ++indicator) {
      const std::string name = "open_" + std::to_string(indicator);
      // Only open_1 is opaque; every later indicator is fully transparent.
      EXPECT_FLOAT_EQ(minigame->FindChild(name)->GetColor().a, indicator == 1 ? 1.0f : 0.0f) << name;
    }
  }
  SaveMiniGameScreenshot(game, "MiniGameTubeGlTest_after_a_mistake");
}

TEST_F(MiniGameTubeGlTest, OpenedValvesAndPressesDuringAFadeAreIgnored) {
  const int32_t first = minigame->GetOrder()[0];
  const int32_t second = minigame->GetOrder()[1];
  Press(first);
  // Clicked without waiting, during the first valve's fade, so it must not replace the pending
  // valve.
  game.ClickObject(minigame->GetValves()[size_t(second)]);
  EXPECT_EQ(minigame->GetPressedValve(), minigame->GetValves()[size_t(first)]) << "during the fade";
  ASSERT_TRUE(WaitJudged());
  GetSoundSet()->ClearRecord();
  // Press still waits for judging, then clicks the already opened valve. Since it is disabled,
  // there is no pending valve and no flute sound after the cleared record.
  Press(first);
  EXPECT_EQ(minigame->GetPressedValve(), nullptr) << "an opened valve is disabled";
  EXPECT_EQ(Played("flute" + std::to_string(first + 1)), 0);
  EXPECT_EQ(minigame->GetProgress(), 1);
}

TEST_F(MiniGameTubeGlTest, ReopeningDrawsANewOrderAndClosesEveryValve) {
  const std::vector<int32_t> before = minigame->GetOrder();
  Press(before[0]);
  ASSERT_TRUE(WaitJudged());
  Open();
  EXPECT_NE(minigame->GetOrder(), before);
  EXPECT_EQ(minigame->GetProgress(), 0);
  EXPECT_EQ(minigame->GetPressedValve(), nullptr);
  for (cGameObject* valve : minigame->GetValves()) EXPECT_TRUE(valve->IsEnabled()) << valve->GetName();
  ASSERT_TRUE(WaitIdle());
  // Alpha 0 on the "on" object and 1 on the "off" object is how a closed valve shows.
  EXPECT_FLOAT_EQ(minigame->FindChild("kapan_on_" + std::to_string(before[0] + 1))->GetColor().a, 0) << "shown closed";
  EXPECT_FLOAT_EQ(minigame->FindChild("kapan_off_" + std::to_string(before[0] + 1))->GetColor().a, 1);
}
