/*
 * Tests cEmitter through a wrapper that builds emitter data from a file description and runs
 * Update at the origin with a world-aligned camera basis. Emission works from the accumulator:
 * Emit turns its whole part into births, up to the particle limit, and each frame adds what the
 * rate owes for its step. The tests set the clock, accumulator, particle list or spawn box
 * directly, call Update, Emit, BeginFrame or IntegrateParticle, and read back counts, clocks,
 * attributes and vertices.
 */
#include <gtest/gtest.h>

#include "platform/crt/CrtRandom.h"
#include "source/core/Random.h"
#include "source/directx/emitter/ParticleGeometry.h"
#include "source/directx/emitter/cEmitter.h"
#include "support/EmitterFixtures.h"

namespace {

using P = eEmitterParam;

const cColor kWhite = {1, 1, 1, 1};
const D3DXVECTOR3 kOrigin;

// Camera axes along the world's: right x, up y, forward z.
const cBillboardBasis kFacing = BuildBillboardBasis(D3DXMATRIX());

// A cycle of the given length that drives nothing a particle shows.
cEmitterFileDescription CycleOf(float seconds) {
  // Keys at 0 and at `seconds`, both of value 0: the latest key time gives the cycle its length,
  // and an angular acceleration of 0 moves no particle.
  return EmitterFileDescription({EmitterFileModifier(+P::AngularAcceleration, 0, {{0, 0}, {seconds, 0}})});
}

struct cTestEmitter {
  explicit cTestEmitter(cEmitterFileDescription description)
      : data(EmitterOf(std::move(description))), emitter(data->Descriptions()[0].get()) {}

  // Runs one frame and returns the live count, checking on every call that the counter Update
  // fills matches the particle list.
  size_t Update(float dt, bool loop = false, const cColor& tint = kWhite) {
    uint32_t counter = 0;
    emitter.Update(kOrigin, kFacing, dt, counter, loop, tint);
    EXPECT_EQ(counter, emitter.Particles().size());
    return emitter.Particles().size();
  }

  std::unique_ptr<cEmitterData> data;
  cEmitter emitter;
};

// A particle at x on the x axis; -1 in every alternativeChoice slot means it picked no alternative
// modifier.
cEmitterParticle ParticleAt(float x, float lifetime) {
  cEmitterParticle particle;
  particle.attributes.origin.x = x;
  particle.attributes.lifetime = lifetime;
  particle.alternativeChoice.fill(-1);
  return particle;
}

}  // namespace

// Update emits what was owed before adding the frame's share: at 100 a second each 0.016 s owes
// 1.6, so frame 0 emits 0 and carries 1.6, frame 1 emits 1 and carries 0.6 + 1.6 = 2.2, and frame
// 2 emits 2 and carries 0.2 + 1.6 = 1.8, for totals of 0, 1 and 3.
TEST(EmitterTest, DefaultRateOwesOneHundredParticlesASecond) {
  cTestEmitter test(CycleOf(10));
  const size_t totals[] = {0, 1, 3};
  const float carried[] = {1.6f, 2.2f, 1.8f};
  for (size_t frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(test.Update(0.016f), totals[frame]);
    EXPECT_NEAR(test.emitter.Accumulator(), carried[frame], 1e-5);
  }
}

// From 1.99 in a 2 s cycle: a looping 0.02 s frame wraps to 0.01 and owes 100 × 0.01 = 1. A
// looping 5 s frame, longer than the whole cycle, leaves time and step at 5 and owes 500. Without
// looping the clock runs on to 2.01 and owes 100 × 0.02 = 2.
TEST(EmitterTest, LoopingCyclesWrap) {
  struct cCase {
    float dt;
    bool loop;
    float time, step;
    float owed;  // after the frame's emission and its default rate of 100 a second
  };
  const cCase cases[] = {
      {0.02f, true, 0.01f, 0.01f, 0.5f + 1}, {5, true, 5, 5, 0.5f + 500}, {0.02f, false, 2.01f, 0.02f, 2}};
  for (const cCase& test : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << test.dt << " loop " << test.loop);
    cTestEmitter emitter(CycleOf(2));
    emitter.emitter.SetClock(1.99f, 0);
    emitter.emitter.SetAccumulator(3.5f);
    emitter.Update(test.dt, test.loop);
    EXPECT_NEAR(emitter.emitter.Time(), test.time, 1e-5);
    EXPECT_NEAR(emitter.emitter.Step(), test.step, 1e-5);
    // A wrapped cycle emits the 3 owed; a finished one drops them.
    EXPECT_NEAR(emitter.emitter.Accumulator(), test.owed, 1e-3);
  }
}

// Lifetime 0.5 survives at age 0.25 and is removed when a second 0.25 s frame brings its age to
// 0.5, so an age equal to the lifetime counts as dead.
TEST(EmitterTest, ParticlesDieWhenTheirAgeReachesTheirLifetime) {
  cTestEmitter test({});
  test.emitter.Particles() = {ParticleAt(0, 0.5f)};
  EXPECT_EQ(test.Update(0.25f), 1u);
  EXPECT_FLOAT_EQ(test.emitter.Particles()[0].attributes.age, 0.25f);
  EXPECT_EQ(test.Update(0.25f), 0u);
}

// A dead particle's slot takes the last particle, which is examined again in the same pass.
TEST(EmitterTest, RemovalMovesTheLastParticleIntoTheFreedSlot) {
  cTestEmitter test({});
  test.emitter.Particles() = {ParticleAt(0, 1), ParticleAt(1, 1), ParticleAt(2, 0.1f), ParticleAt(3, 1),
                              ParticleAt(4, 0.1f)};
  // x 2 dies and takes x 4, which dies when checked again and hands the slot to x 3, which
  // survives.
  ASSERT_EQ(test.Update(0.25f), 3u);
  const float survivors[] = {0, 1, 3};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(test.emitter.Particles()[i].attributes.origin.x, survivors[i]);
}

// The default size 100 puts the corners 50 from the centre along the camera's right and up axes,
// and depth is the distance along its forward axis, here z = 30.
TEST(EmitterTest, ParticlesAreCameraFacingSquaresInTheMinimumColour) {
  // The particle's own colour (1, 0.5, 1, 1) under a tint (0.8, 0.8, 0.8, 1).
  cTestEmitter test(EmitterFileDescription({}, {EmitterFileModifier(+P::Color, 6, {{0, 1, 1, 0.5f, 1}})}));
  test.emitter.SetAccumulator(1);
  test.emitter.Emit({10, 20, 30});
  ASSERT_EQ(test.Update(0.01f, false, {0.8f, 0.8f, 0.8f, 1}), 1u);
  const cEmitterParticle& particle = test.emitter.Particles()[0];
  const float corners[4][2] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}};
  const float uvs[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const cEmitterVertex& vertex = particle.vertices[k];
    EXPECT_FLOAT_EQ(vertex.x, 10 + corners[k][0]);
    EXPECT_FLOAT_EQ(vertex.y, 20 + corners[k][1]);
    EXPECT_FLOAT_EQ(vertex.z, 30);
    EXPECT_EQ(vertex.u, uvs[k][0]);
    EXPECT_EQ(vertex.v, uvs[k][1]);
    // Each channel takes the smaller of particle colour and tint, giving 0.8, 0.5, 0.8 and 1.
    // Packed as ARGB, 0.8 gives 0xCC and 0.5 gives 0x7F.
    EXPECT_EQ(vertex.color, 0xFFCC7FCCu);
  }
  EXPECT_FLOAT_EQ(particle.depth, 30);
}

TEST(EmitterTest, MotionAndTurnFollowTheSummedAttributes) {
  cEmitterParticle particle = ParticleAt(1, 10);
  particle.attributes.velocity = {2, 0, 0};
  particle.attributes.acceleration = {0, 4, 0};
  particle.attributes.accelerationFactor = 0.5f;
  particle.attributes.angularVelocity = 1;
  particle.attributes.color = kWhite;
  cParticleAttributes record;
  record.velocity = {1, 0, 0};
  record.accelerationFactor = 0.5f;
  record.size = 2;
  record.angle = 0.5f;
  record.color = kWhite;
  // The camera looks along -x: its forward axis is the world's -x.
  D3DXMATRIX view;
  view._11 = 0, view._13 = -1, view._31 = 1, view._33 = 0;
  ASSERT_TRUE(IntegrateParticle(particle, record, BuildBillboardBasis(view), 2));
  // x = 1 + (1 + 2) * 2, y = 4 * (0.5 + 0.5) * 2; the square turns by 0.5 + 1 * 2 about z.
  EXPECT_FLOAT_EQ(particle.depth, -7);
  const float theta = 2.5f;
  const D3DXVECTOR3 corner = {0, -1, -1};  // -right - up, right being the world's z
  EXPECT_FLOAT_EQ(particle.vertices[0].x, 7 + (std::cos(theta) * corner.x - std::sin(theta) * corner.y));
  EXPECT_FLOAT_EQ(particle.vertices[0].y, 8 + (std::cos(theta) * corner.y + std::sin(theta) * corner.x));
  EXPECT_FLOAT_EQ(particle.vertices[0].z, -1);
}

// A half extent of 10 on x puts each birth between x = 1 - 10 and 1 + 10. Births use one draw each
// in order, which reseeding with 5 replays, so x = -9 + 20 × draw. y and z keep the emit point
// because their extents are 0.
TEST(EmitterTest, SpawnBoxSpreadsBirthsWithOneDrawEach) {
  cTestEmitter test({});
  test.emitter.OpenSpawnBox({10, 0, 0});
  // 4.5 owed: four births, with 0.5 left over.
  test.emitter.SetAccumulator(4.5f);
  CrtSeedRandom(5);
  float draws[4];
  for (float& draw : draws) draw = RandomFloat();
  CrtSeedRandom(5);
  test.emitter.Emit({1, 2, 3});
  ASSERT_EQ(test.emitter.Particles().size(), 4u);
  EXPECT_FLOAT_EQ(test.emitter.Accumulator(), 0.5f);
  for (size_t i = 0; i < 4; ++i) {
    const D3DXVECTOR3& origin = test.emitter.Particles()[i].attributes.origin;
    EXPECT_FLOAT_EQ(origin.x, -9 + draws[i] * 20);
    EXPECT_EQ(origin.y, 2);
    EXPECT_EQ(origin.z, 3);
  }
}

// Each birth picks one of the three alternative Size modifiers and gets one random weight per
// modifier. Slots 0 to 2 are therefore filled and slot 3 stays 0, while the undriven Angle keeps
// -1.
TEST(EmitterTest, BirthsPickAlternativesAndDrawWeightsPerModifier) {
  cTestEmitter test(EmitterFileDescription(
      {}, {EmitterFileModifier(+P::Size, 6, {{0, 1}}, true), EmitterFileModifier(+P::Size, 6, {{0, 2}}, true),
           EmitterFileModifier(+P::Size, 6, {{0, 3}}, true)}));
  test.emitter.SetAccumulator(20);
  test.emitter.Emit(kOrigin);
  bool picked[3] = {};
  for (const cEmitterParticle& particle : test.emitter.Particles()) {
    const int32_t choice = particle.alternativeChoice[+P::Size];
    ASSERT_TRUE(choice >= 0 && choice < 3);
    picked[choice] = true;
    EXPECT_EQ(particle.alternativeChoice[+P::Angle], -1);
    EXPECT_NE(particle.randomWeights[2], 0);  // three modifiers: three weights
    EXPECT_EQ(particle.randomWeights[3], 0);
  }
  EXPECT_TRUE(picked[0] && picked[1] && picked[2]);
}

TEST(EmitterTest, RecordDefaultsAndTheRestoredLifetime) {
  cTestEmitter plain({});
  const cParticleAttributes& defaults = plain.emitter.Record().attributes;
  EXPECT_EQ(defaults.size, 100);
  EXPECT_EQ(defaults.lifetime, 1);
  EXPECT_EQ(defaults.accelerationFactor, 1);
  EXPECT_EQ(defaults.color.GetArgb(), 0xFFFFFFFFu);

  // A driven lifetime keeps the record's 3 from creation: what the modifier computes never
  // reaches a particle.
  cTestEmitter driven(EmitterFileDescription({EmitterFileModifier(+P::Lifetime, 0, {{0, 0.5f}})}));
  EXPECT_EQ(driven.emitter.Record().attributes.lifetime, 3);
  driven.emitter.SetAccumulator(1);
  driven.Update(0.1f, true);
  EXPECT_EQ(driven.emitter.Record().attributes.lifetime, 3);
  ASSERT_EQ(driven.emitter.Particles().size(), 1u);
  EXPECT_EQ(driven.emitter.Particles()[0].attributes.lifetime, 3);
}

// With no rate modifier, BeginFrame adds the default 100 × 0.1 = 10 to the 0.5 owed. A driven
// emitter gets no default rate and has its driven position and size zeroed, y included though only
// x is driven. Both take the tint as the record's colour.
TEST(EmitterTest, BeginFrameClearsDrivenAttributesAndOwesTheDefaultRate) {
  cTestEmitter undriven({});
  cTestEmitter driven(EmitterFileDescription({EmitterFileModifier(+P::PositionX, 0, {{0, 1}}),
                                              EmitterFileModifier(+P::Size, 0, {{0, 1}}),
                                              EmitterFileModifier(+P::EmissionRate, 0, {{0, 1}})}));
  for (cTestEmitter* test : {&undriven, &driven}) {
    const bool isDriven = test == &driven;
    SCOPED_TRACE(isDriven);
    cParticleAttributes record;
    record.position = {1, 2, 3};
    record.size = 7;
    float accumulator = 0.5f;
    test->emitter.Desc()->BeginFrame(record, accumulator, 0.1f, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(accumulator, isDriven ? 0.5f : 10.5f);
    EXPECT_EQ(record.position.y, isDriven ? 0 : 2);
    EXPECT_EQ(record.size, isDriven ? 0 : 7);
    EXPECT_EQ(record.color.r, 0.5f);
  }
}

// An accumulator of 1e12 stops at kMaxParticles and is zeroed rather than carried. A limit of 12
// set later lets 10 existing particles gain only 2 of the 5 owed.
TEST(EmitterTest, AbsurdRatesStopAtTheParticleLimit) {
  cTestEmitter test({});
  test.emitter.SetAccumulator(1e12f);
  test.emitter.Emit(kOrigin);
  EXPECT_EQ(test.emitter.Particles().size(), cEmitter::kMaxParticles);
  EXPECT_EQ(test.emitter.Accumulator(), 0);
  test.emitter.Particles().resize(10);
  test.emitter.SetParticleLimit(12);
  test.emitter.SetAccumulator(5);
  test.emitter.Emit(kOrigin);
  EXPECT_EQ(test.emitter.Particles().size(), 12u);
}
