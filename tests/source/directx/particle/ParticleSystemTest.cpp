#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/crt/CrtRandom.h"
#include "source/directx/particle/cParticleDescription.h"
#include "source/directx/particle/cParticleSystem.h"

namespace {

constexpr float kStep = 0.25f;

// One particle per 0.25 s burst, living 1 s, with an emission window that is always open; the
// settings "once" (2 s) and "loop" (1 s, looping).
cParticleDescription SteadyDescription() {
  cParticleDescription d;
  d.count = 1;
  d.interval = kStep;
  d.life = 1;
  d.size = 1;
  d.windowStart = -1000;
  d.windowLength = 100000;
  d.settings = {{"once", 2, false}, {"loop", 1, true}};
  return d;
}

void Advance(cParticleSystem& system, int steps, float dt = kStep) {
  for (int i = 0; i < steps; ++i) system.Update(dt);
}

}  // namespace

TEST(ParticleSystemTest, ReserveFollowsLifeBurstAndIntervalWithinBounds) {
  struct cCase {
    const char* name;
    int32_t count;
    float interval, life, lifeVar;
    uint32_t particles;
  };
  const uint32_t most = cParticleSystem::kMaxReservedParticles;
  const cCase cases[] = {
      {"1.5 x 5 / 0.2", 5, 0.2f, 1, 0.5f, 37},
      {"interval 0", 5, 0, 1, 0.5f, most},
      {"tiny interval", 5, 1e-30f, 1, 0.5f, most},
      {"nothing over 0", 0, 0, 1, 0.5f, 0},
      {"negative life", 5, 0.2f, -1, 0, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cParticleDescription d = SteadyDescription();
    d.count = c.count;
    d.interval = c.interval;
    d.life = c.life;
    d.lifeVar = c.lifeVar;
    const cParticleSystem system(&d);
    EXPECT_EQ(system.GetVertexBuffer().GetCapacity(), c.particles * 4);
    EXPECT_GE(system.GetParticles().capacity(), c.particles);
    EXPECT_EQ(system.GetVertexBuffer().GetFormat(), 0x142);
    EXPECT_TRUE(system.GetVertexBuffer().IsDynamic());
  }
}

TEST(ParticleSystemTest, SettingsGiveDurationAndLoop) {
  cParticleDescription d = SteadyDescription();
  d.settings.push_back({"once", 3, true});  // a later setting of the same name replaces it
  cParticleSystem system(&d);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_EQ(system.GetDuration(), 0);

  struct cCase {
    const char* name;
    bool found;
    float duration;
    bool loop;
  };
  const cCase cases[] = {{"loop", true, 1, true}, {"once", true, 3, true}, {"missing", false, 3, true}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(system.Play(c.name), c.found);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.GetDuration(), c.duration);
    EXPECT_EQ(system.GetRemaining(), c.duration);
    EXPECT_EQ(system.IsLooping(), c.loop);
  }
  system.SetDuration(5);
  EXPECT_EQ(system.GetRemaining(), 5);
}

// Bursts only while remaining - life > 0, that is during the first second; every particle dies
// at 1 s of age; the system stops once remaining falls below 0.
TEST(ParticleSystemTest, OnceEmitsForItsDurationLessOneLifeAndThenStops) {
  cParticleDescription d = SteadyDescription();
  cParticleSystem system(&d);
  ASSERT_TRUE(system.Play("once"));
  const size_t counts[] = {1, 2, 3, 2, 1, 0, 0, 0};
  for (size_t step = 0; step < std::size(counts); ++step) {
    SCOPED_TRACE(step + 1);
    system.Update(kStep);
    EXPECT_EQ(system.GetParticles().size(), counts[step]);
    EXPECT_TRUE(system.IsPlaying());
  }
  system.Update(kStep);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_LT(system.GetRemaining(), 0);
  system.Update(kStep);  // not playing: nothing changes
  EXPECT_LT(system.GetRemaining(), 0);
}

TEST(ParticleSystemTest, RunningOutOfTimeClearsLiveParticles) {
  cParticleDescription d = SteadyDescription();
  d.life = 100;
  cParticleSystem system(&d);
  system.Play("loop");
  Advance(system, 3);
  ASSERT_EQ(system.GetParticles().size(), 3u);
  system.SetLooping(false);
  system.SetDuration(0.1f);
  system.Update(kStep);
  EXPECT_TRUE(system.GetParticles().empty());
  EXPECT_FALSE(system.IsPlaying());
}

TEST(ParticleSystemTest, StopLetsALoopingSystemPlayOneLastCycle) {
  cParticleDescription d = SteadyDescription();
  d.life = 0.5f;
  d.settings = {{"loop", 2, true}};
  cParticleSystem system(&d);
  system.Play("loop");
  Advance(system, 10);
  EXPECT_EQ(system.GetRemaining(), 2);  // looping: not counting down
  EXPECT_FALSE(system.Stop());
  EXPECT_FALSE(system.IsLooping());
  EXPECT_EQ(system.GetRemaining(), 2);
  // Bursts go on while remaining - 0.5 > 0, for 1.25 s; each particle lives two steps.
  Advance(system, 5);
  EXPECT_EQ(system.GetParticles().size(), 1u);
  Advance(system, 3);
  EXPECT_EQ(system.GetParticles().size(), 0u);
  EXPECT_TRUE(system.IsPlaying());
  Advance(system, 1);
  EXPECT_FALSE(system.IsPlaying());
  // A second Stop on a system that no longer loops leaves its time alone.
  system.Play("loop");
  system.Stop();
  Advance(system, 1);
  system.Stop();
  EXPECT_EQ(system.GetRemaining(), 2 - kStep);
}

// Since = elapsed - emission timer. A burst is due when the window's start or end lies in
// [since, elapsed] or elapsed lies in the window; until then the timer keeps running.
TEST(ParticleSystemTest, EmissionWindow) {
  struct cCase {
    float start, length;
    int steps;
    size_t particles;
  };
  const cCase cases[] = {
      {0.5f, 0.25f, 1, 0},  // ahead of the first step
      {0.1f, 0.05f, 1, 1},  // wholly inside the step
      {0.25f, 1, 1, 1},     // starting at elapsed: bounds included
      {0.3f, 1, 1, 0},
      {-1, 1.1f, 1, 1},     // ending inside the step
      {0, 10, 3, 3},        // elapsed inside
      {0.6f, 0.1f, 2, 0},   // still ahead
      {0.6f, 0.1f, 3, 1},   // the timer ran on: the third burst covers the window it passed
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.start << " + " << c.length << ", steps " << c.steps);
    cParticleDescription d = SteadyDescription();
    d.life = 100;
    d.windowStart = c.start;
    d.windowLength = c.length;
    d.settings = {{"loop", 100, true}};
    cParticleSystem system(&d);
    system.Play("loop");
    Advance(system, c.steps);
    EXPECT_EQ(system.GetParticles().size(), c.particles);
  }
}

// The cycle clock wraps at the duration; a duration of 0 has nothing to wrap into.
TEST(ParticleSystemTest, CycleClockWrapsAtTheDurationButNotAtZero) {
  struct cCase {
    float duration;
    int steps;
    float elapsed;
  };
  const cCase cases[] = {{1, 5, 0.25f}, {1, 4, 1}, {0, 3, 0.75f}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.duration);
    cParticleDescription d = SteadyDescription();
    d.settings = {{"loop", c.duration, true}};
    cParticleSystem system(&d);
    system.Play("loop");
    Advance(system, c.steps);
    EXPECT_FLOAT_EQ(system.GetElapsed(), c.elapsed);
    EXPECT_EQ(system.GetParticles().size(), size_t(std::min(c.steps, 3)));
  }
}

TEST(ParticleSystemTest, ParticlesAreSortedByCornerZeroDepth) {
  CrtSeedRandom(3);
  cParticleDescription d = SteadyDescription();
  d.count = 20;
  d.speed = 1;
  d.theta = 1.5f;
  d.phiVar = 3.1f;
  d.speedVar = 0.5f;
  cParticleSystem system(&d);
  system.Play("loop");
  Advance(system, 3);
  const auto& particles = system.GetParticles();
  ASSERT_EQ(particles.size(), 60u);
  for (size_t i = 1; i < particles.size(); ++i) {
    EXPECT_LE(particles[i - 1]->SortDepth(), particles[i]->SortDepth()) << i;
    EXPECT_EQ(particles[i]->SortDepth(), particles[i]->Vertices()[0].z);
  }
  EXPECT_LT(particles.front()->SortDepth(), particles.back()->SortDepth());
}

TEST(ParticleSystemTest, ParticlesLeaveFromTheEmitterTransform) {
  cParticleDescription d = SteadyDescription();
  cParticleSystem system(&d);
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, 3, 4, 5);
  system.SetTransform(world);
  EXPECT_EQ(system.GetPosition().y, 4);
  EXPECT_EQ(system.GetTransform()._43, 5);
  system.Play("loop");
  system.Update(kStep);
  ASSERT_EQ(system.GetParticles().size(), 1u);
  const D3DXVECTOR3& origin = system.GetParticles()[0]->GetOrigin();
  EXPECT_EQ(origin.x, 3);
  EXPECT_EQ(origin.z, 5);
}

TEST(ParticleSystemTest, WithoutDescriptionNothingPlays) {
  cParticleSystem system(nullptr);
  EXPECT_FALSE(system.Play("loop"));
  system.Update(kStep);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_EQ(system.GetVertexBuffer().GetCapacity(), 0u);
}
