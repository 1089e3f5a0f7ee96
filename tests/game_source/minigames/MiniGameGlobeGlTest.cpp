#include <cmath>

#include "DialGameFixture.h"
#include "minigames/cMiniGameGlobe.h"
#include "source/core/cOBB.h"

namespace {

// The demo's "globe": the globe at (560, 360) spins its ring of animals (radius 145) clockwise as
// the top is dragged right; the nail runs down x 560 from y 536 to 184 as the ruler's arm (x 350
// to 550) is dragged down. The top is taken at (620, 360), right of the ruler's arm. The tables
// name the target: "table_house" the first, beneath the tables the hits fade in.
constexpr float kGlobeX = 560, kGlobeY = 360;
constexpr float kTopX = 620;
constexpr float kArmX = 450;
constexpr int kMostSteps = 400;

class MiniGameGlobeGlTest : public cDialGameTest {
 protected:
  void SetUp() override {
    globe = Open<cMiniGameGlobe>("globe", 3);
    ASSERT_NE(globe, nullptr);
    ASSERT_NE(globe->GetNail(), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return globe->IsSkipReady() && !globe->IsAnimating(); }, 3));
  }
  static cOBB Box(cGameObject* object) {
    cOBB box;
    box.SetBox(object->GetLocalBox());
    box.SetMatrix(object->GetWorldMatrix());
    return box;
  }
  bool NailOnTarget() const { return Box(globe->GetNail()).Intersects(Box(globe->GetTargetAnimal())); }
  // Spins right in steps of 2 pointer pixels until the target stands over the globe's centre; a
  // press takes up to a full window's width, then the top is taken again.
  void SpinTargetToTop() {
    for (int grip = 0; grip < 6; ++grip) {
      game.PressLeftAt(kTopX, kGlobeY);
      for (float x = kTopX; x < kTopX + 360; x += 2) {
        const D3DXVECTOR3 target = Centre(globe->GetTargetAnimal());
        if (std::fabs(target.x - kGlobeX) < 2 && target.y > kGlobeY) {
          game.ReleaseLeft();
          return;
        }
        MoveTo(x + 2, kGlobeY);
      }
      game.ReleaseLeft();
    }
    FAIL() << "the target never came to the top";
  }
  // Slides the ruler down a pointer pixel at a time until the nail meets the target.
  void SlideNailOntoTarget() {
    const float armY = Centre(globe->GetRulerObject()).y;
    game.PressLeftAt(kArmX, armY);
    for (int step = 1; step < kMostSteps && !NailOnTarget(); ++step) MoveTo(kArmX, armY - float(step));
    game.ReleaseLeft();
    ASSERT_TRUE(NailOnTarget());
  }
  void ClickNail() {
    ASSERT_TRUE(WaitIdle(globe));
    const D3DXVECTOR3 nail = Centre(globe->GetNail());
    game.Click(nail.x, nail.y);
  }
  float TableAlpha(const char* table) const { return globe->FindChild(table)->GetColor().a; }

  cMiniGameGlobe* globe = nullptr;
};

}  // namespace

// Five hits on the targets in order, the tables fading in and out; then "globopen" and "keys",
// and after it the victory sound. The first target's table shows from the start, under the
// others, and goes with the last target's table as the globe opens; reopening shows it again.
TEST_F(MiniGameGlobeGlTest, FiveHitsOnTheTargetsInOrderOpenTheGlobe) {
  const struct {
    int32_t nextTarget;
    const char* shown;  // the table faded in after the hit, or none
  } hits[] = {{2, "table_sprut"}, {3, "table_alifant"}, {5, "table_tiger"}, {7, "table_shark"}, {7, nullptr}};
  EXPECT_EQ(globe->GetTargetIndex(), 0);
  EXPECT_FLOAT_EQ(TableAlpha("table_house"), 1);
  for (int hit = 0; hit < cMiniGameGlobe::kHits; ++hit) {
    SCOPED_TRACE(hit);
    SpinTargetToTop();
    SlideNailOntoTarget();
    ClickNail();
    if (hits[hit].shown == nullptr) {
      EXPECT_FLOAT_EQ(TableAlpha("table_shark"), 1) << "kept until the globe opens";
    }
    EXPECT_EQ(Plays("button_click"), hit + 1);
    EXPECT_EQ(globe->GetTargetIndex(), hits[hit].nextTarget);
    ASSERT_TRUE(WaitIdle(globe));
    for (const char* table : {"table_sprut", "table_alifant", "table_tiger", "table_shark"}) {
      EXPECT_FLOAT_EQ(TableAlpha(table), hits[hit].shown != nullptr && std::string(table) == hits[hit].shown ? 1 : 0)
          << table;
    }
    EXPECT_FLOAT_EQ(TableAlpha("table_house"), hits[hit].shown != nullptr ? 1 : 0);
    if (hit + 1 < cMiniGameGlobe::kHits) {
      EXPECT_EQ(globe->GetHits(), hit + 1);
      EXPECT_EQ(Plays("roll"), hit + 1);
    }
  }
  EXPECT_EQ(Plays("roll"), 4) << "the last hit rolls nothing";
  EXPECT_TRUE(globe->IsFinished());
  EXPECT_TRUE(globe->IsOpened());
  EXPECT_EQ(Plays("keys"), 1);
  EXPECT_TRUE(globe->IsSolved());
  EXPECT_EQ(Plays("victory"), 1);
  ASSERT_TRUE(game.RunUntil([&] { return !globe->IsVisible(); }, 3));
  EXPECT_EQ(globe->GetResult(), "win");
  Reopen(globe);
  EXPECT_FLOAT_EQ(TableAlpha("table_house"), 1);
  EXPECT_FLOAT_EQ(TableAlpha("table_shark"), 0);
}

// Off the target a click on the nail plays "button_click" and "nail_miss" and nothing else, and
// while the nail moves a drag of the top spins nothing.
TEST_F(MiniGameGlobeGlTest, AMissOnlyJerksTheNailAndInputWaitsWhileItMoves) {
  for (int grip = 0; grip < 4 && NailOnTarget(); ++grip) {
    game.PressLeftAt(kTopX, kGlobeY);
    MoveTo(kTopX + 60, kGlobeY);
    game.ReleaseLeft();
  }
  ASSERT_FALSE(NailOnTarget());
  ClickNail();
  EXPECT_EQ(Plays("button_click"), 1);
  EXPECT_TRUE(globe->GetNail()->ObjectAnimation().IsMotionPlaying("nail_miss"));
  EXPECT_EQ(globe->GetHits(), 0);
  EXPECT_EQ(globe->GetTargetIndex(), 0);
  EXPECT_EQ(Plays("roll"), 0);
  const float spin = globe->GetSpin();
  game.PressLeftAt(kTopX, kGlobeY);
  MoveTo(kTopX + 30, kGlobeY);
  game.ReleaseLeft();
  EXPECT_FLOAT_EQ(globe->GetSpin(), spin);
}

// A sideways drag of 30 pixels spins a tenth of a second of "globroot1"; a vertical drag of 20
// pixels slides the ruler a tenth of "rule_on", and the ruler stops at its ends.
TEST_F(MiniGameGlobeGlTest, DragsSpinTheGlobeAndSlideTheRulerByTheirScales) {
  const float spin = globe->GetSpin();
  game.PressLeftAt(kTopX, kGlobeY);
  MoveTo(kTopX + 30, kGlobeY);
  game.ReleaseLeft();
  EXPECT_NEAR(globe->GetSpin(), cMiniGameGlobe::WrapSpin(spin + 0.1f, globe->GetSpinLength()), 1e-4f);
  EXPECT_NEAR(globe->GetRulerObject()->GetParent()->FindChild("south_bottom")->ObjectAnimation().GetMotionTime("globroot1"),
              globe->GetSpin(), 1e-4f);

  const float armY = Centre(globe->GetRulerObject()).y;
  game.PressLeftAt(kArmX, armY);
  MoveTo(kArmX, armY - 20);
  EXPECT_NEAR(globe->GetRuler(), 0.1f, 1e-4f);
  MoveTo(kArmX, armY + 100);
  EXPECT_FLOAT_EQ(globe->GetRuler(), 0) << "clamped at the top";
  game.ReleaseLeft();
}

// Reopening spins the globe anew and starts at the first target with the ruler up.
TEST_F(MiniGameGlobeGlTest, ReopeningStartsAgainAtTheFirstTarget) {
  SpinTargetToTop();
  SlideNailOntoTarget();
  ClickNail();
  ASSERT_EQ(globe->GetHits(), 1);
  const float spin = globe->GetSpin();
  Reopen(globe);
  EXPECT_EQ(globe->GetHits(), 0);
  EXPECT_EQ(globe->GetTargetIndex(), 0);
  EXPECT_FLOAT_EQ(globe->GetRuler(), 0);
  EXPECT_NE(globe->GetSpin(), spin);
}
