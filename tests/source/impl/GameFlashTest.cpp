#include <gtest/gtest.h>

#include <vector>

#include "platform/crt/CrtRandom.h"
#include "source/core/Random.h"
#include "source/impl/cGameFlash.h"
#include "support/ObjectProbes.h"

namespace {

// Each step updates the flash and states the phase it is then in and the seconds left of it.
struct cStep {
  float dt;
  bool shown;
  float timer;
};

class GameFlashTest : public cSceneObjectTest {
 protected:
  void Run(const std::vector<cStep>& steps) {
    for (size_t index = 0; index < steps.size(); ++index) {
      SCOPED_TRACE(index);
      flash.Update(steps[index].dt);
      EXPECT_EQ(flash.IsShownPhase(), steps[index].shown);
      EXPECT_NEAR(flash.GetTimer(), steps[index].timer, 1e-4f);
      EXPECT_EQ(flash.GetColor().a, steps[index].shown ? 1.0f : 0.0f);
    }
  }

  cGameFlash flash{"flash", nullptr};
};

}  // namespace

TEST_F(GameFlashTest, EqualBoundsGiveExactPausesBetweenShortFlashes) {
  flash.SetString("random_min", "5");
  flash.SetString("random_max", "5");
  Run({
      {0.01f, false, 5.0f},  // the first update starts a pause
      {5.0f, false, 0.0f},
      {0.01f, true, 0.3f},
      {0.3f, true, 0.0f},
      {0.01f, false, 5.0f},
  });
}

// The pause is random_min plus the engine's next random fraction of the span.
TEST_F(GameFlashTest, PausesDrawFromTheEnginesRandomNumbers) {
  flash.SetString("visible_time", "0.5");
  flash.SetString("random_min", "2");
  flash.SetString("random_max", "4");
  CrtSeedRandom(7);
  const float first = 2 + RandomFloat() * 2;
  const float second = 2 + RandomFloat() * 2;
  CrtSeedRandom(7);
  Run({{0.0f, true, 0.0f}, {0.01f, false, first}, {first + 0.01f, true, 0.5f}, {0.51f, false, second}});
}

TEST_F(GameFlashTest, ManualShowsOncePerShowModelAndStaysHidden) {
  flash.SetString("manual", "true");
  flash.SetString("random_min", "5");
  flash.SetString("random_max", "5");
  Run({{0.01f, false, 5.0f}, {10.0f, false, 5.0f}, {10.0f, false, 5.0f}});
  flash.SetString("show_model", "false");
  EXPECT_TRUE(flash.IsShownPhase()) << "any value shows it";
  EXPECT_EQ(flash.GetColor().a, 1.0f);
  Run({{0.2f, true, 0.1f}, {0.2f, false, 5.0f}, {10.0f, false, 5.0f}});
}
