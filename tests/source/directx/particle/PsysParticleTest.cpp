#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <numbers>
#include <vector>

#include "platform/crt/CrtRandom.h"
#include "platform/render/ColorPacking.h"
#include "source/directx/particle/cParticleDescription.h"
#include "source/directx/particle/cPsysParticle.h"
#include "support/MathExpect.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A particle of size 2 that stays where it is born and lives 1 s, white all its life.
cParticleDescription StillDescription() {
  cParticleDescription d;
  d.count = 1;
  d.interval = 0.25f;
  d.life = 1;
  d.size = 2;
  return d;
}

// The edge length of the quad: corners 0 and 3 differ along right.
float QuadWidth(const cPsysParticle& particle) {
  const cParticleVertex* v = particle.Vertices();
  return std::hypot(v[3].x - v[0].x, v[3].y - v[0].y, v[3].z - v[0].z);
}

cPsysParticle MakeParticle(const cParticleDescription& d, const D3DXVECTOR3& movement = {}) {
  return cPsysParticle(d, D3DXMATRIX{}, movement);
}

}  // namespace

TEST(PsysParticleTest, QuadCornersTakeTheirTextureCornersAroundTheOrigin) {
  const cParticleDescription d = StillDescription();
  D3DXMATRIX spawn;
  D3DXMatrixTranslation(&spawn, 10, 20, 30);
  cPsysParticle particle(d, spawn, {});
  ASSERT_TRUE(particle.Update(0.25f, D3DXMATRIX{}));
  ExpectVectorNear(particle.GetOrigin(), {10, 20, 30});
  const D3DXVECTOR3 corners[] = {{9, 19, 30}, {9, 21, 30}, {11, 21, 30}, {11, 19, 30}};
  const float uvs[][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
  for (uint32_t k = 0; k < cPsysParticle::kVertexCount; ++k) {
    SCOPED_TRACE(k);
    const cParticleVertex& vertex = particle.Vertices()[k];
    ExpectVectorNear({vertex.x, vertex.y, vertex.z}, corners[k]);
    EXPECT_EQ(vertex.u, uvs[k][0]);
    EXPECT_EQ(vertex.v, uvs[k][1]);
    EXPECT_EQ(vertex.colour, 0xFFFFFFFFu);
  }
}

// The size before each update's ageing: grows over grow_time, shrinks over shrink_time before
// the end; times 0 keep the full size.
TEST(PsysParticleTest, SizeEnvelope) {
  struct cCase {
    float grow, shrink;
    int steps;  // updates of 0.125 s before the measured one
    float width;
  };
  const cCase cases[] = {
      {0, 0, 0, 2}, {0, 0, 4, 2},      {0, 0, 7, 2},         // full size all its life
      {0.5f, 0, 0, 0}, {0.5f, 0, 2, 1}, {0.5f, 0, 4, 2},     // growing
      {0, 0.5f, 3, 2}, {0, 0.5f, 6, 1},    {0, 0.5f, 7, 0.5f},  // shrinking
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "grow " << c.grow << " shrink " << c.shrink << " steps " << c.steps);
    cParticleDescription d = StillDescription();
    d.growTime = c.grow;
    d.shrinkTime = c.shrink;
    cPsysParticle particle = MakeParticle(d);
    for (int i = 0; i < c.steps; ++i) particle.Update(0.125f, D3DXMATRIX{});
    particle.Update(0.125f, D3DXMATRIX{});
    EXPECT_NEAR(QuadWidth(particle), c.width, 1e-5f);
  }
}

TEST(PsysParticleTest, SpinTurnsGiveTheAngularSpeedAndZeroTurnsNoRotation) {
  struct cCase {
    int32_t turns;
    float spinTime;
    float angularSpeed;
  };
  const cCase cases[] = {{0, 1, 0}, {2, 0.5f, kPi}, {-4, 1, -kPi / 4}, {1, 0.000001f, 0}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turns << " turns, time " << c.spinTime);
    cParticleDescription d = StillDescription();
    d.spinTurns = c.turns;
    d.spinTime = c.spinTime;
    d.angle = 0.5f;
    cPsysParticle particle = MakeParticle(d);
    EXPECT_FLOAT_EQ(particle.GetAngularSpeed(), c.angularSpeed);
    particle.Update(0.5f, D3DXMATRIX{});
    EXPECT_FLOAT_EQ(particle.GetAngle(), 0.5f + c.angularSpeed * 0.5f);
  }
}

TEST(PsysParticleTest, RotationTurnsTheQuadAboutTheViewAxis) {
  cParticleDescription d = StillDescription();
  d.angle = kPi / 2;
  cPsysParticle particle = MakeParticle(d);
  particle.Update(0.25f, D3DXMATRIX{});
  // A quarter turn takes corner 0 from (-1, -1) to (1, -1).
  const cParticleVertex& corner = particle.Vertices()[0];
  ExpectVectorNear({corner.x, corner.y, corner.z}, {1, -1, 0});
}

// Keys at 0 (red), 0.5 (green), 0.5 (blue) and 1 (white): equal times never divide by zero.
TEST(PsysParticleTest, ColourFollowsTheKeysOverTheLife) {
  cParticleDescription d = StillDescription();
  d.life = 2;
  d.colourKeys = {{0, 1, 0, 0, 1}, {0.5f, 0, 1, 0, 1}, {0.5f, 0, 0, 1, 0.5f}, {1, 1, 1, 1, 1}};
  struct cCase {
    float age;  // seconds, of a life of 2
    uint32_t colour;
  };
  const cCase cases[] = {
      {0.5f, PackColor(1, 0.5f, 0.5f, 0)},   // halfway from red to green
      {1.0f, PackColor(1, 0, 1, 0)},         // at the equal times: the first of them
      {1.5f, PackColor(0.75f, 0.5f, 0.5f, 1)},  // halfway from blue to white
      {1.75f, PackColor(0.875f, 0.75f, 0.75f, 1)},
  };
  cPsysParticle particle = MakeParticle(d);
  float age = 0;
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.age);
    particle.Update(c.age - age, D3DXMATRIX{});
    age = c.age;
    EXPECT_EQ(particle.GetColour(), c.colour);
    for (uint32_t k = 0; k < cPsysParticle::kVertexCount; ++k) EXPECT_EQ(particle.Vertices()[k].colour, c.colour);
  }
}

TEST(PsysParticleTest, SingleKeyKeepsItsColourAndNoKeysKeepWhite) {
  struct cCase {
    std::vector<cParticleColourKey> keys;
    uint32_t colour;
  };
  const cCase cases[] = {
      {{{0.5f, 0.2f, 0.4f, 0.6f, 0.8f}}, PackColor(0.8f, 0.2f, 0.4f, 0.6f)},
      {{}, 0xFFFFFFFFu},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.keys.size());
    cParticleDescription d = StillDescription();
    d.colourKeys = c.keys;
    cPsysParticle particle = MakeParticle(d);
    for (float dt : {0.0f, 0.25f, 0.5f, 0.2f}) {
      particle.Update(dt, D3DXMATRIX{});
      EXPECT_EQ(particle.GetColour(), c.colour);
    }
  }
}

// A lifetime of 0 gives t = 0 / 0 on the first update; the colour stays defined.
TEST(PsysParticleTest, ZeroLifeGivesNoNanColour) {
  cParticleDescription d = StillDescription();
  d.life = 0;
  d.colourKeys = {{0, 1, 0, 0, 1}, {1, 0, 0, 1, 1}};
  // NaN compares false and stays at the first key; infinity walks past the last.
  const std::pair<float, uint32_t> cases[] = {{0.0f, PackColor(1, 1, 0, 0)}, {0.5f, PackColor(1, 0, 0, 1)}};
  for (const auto& [dt, colour] : cases) {
    SCOPED_TRACE(dt);
    cPsysParticle particle = MakeParticle(d);
    EXPECT_FALSE(particle.Update(dt, D3DXMATRIX{}));
    EXPECT_EQ(particle.GetColour(), colour);
  }
}

TEST(PsysParticleTest, StaticEmitterEmitsUpwardsOnly) {
  CrtSeedRandom(11);
  cParticleDescription d = StillDescription();
  d.speed = 1;
  d.theta = 2.5f;  // below the horizon
  d.thetaVar = 3;
  d.phiVar = 3;
  for (int i = 0; i < 200; ++i) {
    const cPsysParticle particle = MakeParticle(d);
    EXPECT_GE(particle.GetVelocity().y, 0);
    EXPECT_NEAR(particle.GetSpeed(), 10, 1e-5f);
  }
}

// A moving emitter adds the unit direction of its movement to the emission direction, and spreads
// the burst along its path.
TEST(PsysParticleTest, MovingEmitterLeansItsParticlesAlongTheMovement) {
  CrtSeedRandom(5);
  cParticleDescription d = StillDescription();
  d.speed = 1;
  d.theta = kPi;  // straight down
  const cPsysParticle particle = MakeParticle(d, {4, 0, 0});
  ExpectVectorNear(particle.GetVelocity(), {10, -10, 0}, 1e-4f);
  EXPECT_LE(std::fabs(particle.GetOffset().x), 4 + 10 * d.interval);
  EXPECT_EQ(particle.GetOffset().y, 0);
}

TEST(PsysParticleTest, VelocityGainsTheAccelerationAndMovesTheParticle) {
  cParticleDescription d = StillDescription();
  d.speed = 0.5f;           // 5 units per second, upwards
  d.accel = {1, 0, 0};      // 5 x 10 units per second squared along x
  cPsysParticle particle = MakeParticle(d);
  particle.Update(0.5f, D3DXMATRIX{});
  ExpectVectorNear(particle.GetVelocity(), {25, 5, 0});
  ExpectVectorNear(particle.GetOffset(), {12.5f, 2.5f, 0});
}
