/*
 * Tests particle modifiers made by the shared factory: which class serves each parameter, what
 * Apply writes into an idle emitter's accumulator, spawn box, record or particles, how random
 * blends draw weights, which key lists are unusable, and how keys are written and read in both
 * layouts. Each case applies one modifier to a fresh emitter whose record holds the defaults, with
 * the clock at time 0.5 and step 0.1 where the mode reads it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/crt/CrtRandom.h"
#include "source/core/Random.h"
#include "source/core/StreamFunctions.h"
#include "source/directx/emitter/cColorModifier.h"
#include "source/directx/emitter/cEmitter.h"
#include "source/directx/emitter/cScalarModifier.h"
#include "source/directx/emitter/cVectorModifier.h"
#include "support/EmitterFixtures.h"

namespace {

using P = eEmitterParam;
using M = eModifierMode;

// An emitter of a description no modifier drives: the record holds the defaults.
struct cIdleEmitter {
  cIdleEmitter() : data(EmitterOf({})), emitter(data->Descriptions()[0].get()) {}
  std::unique_ptr<cEmitterData> data;
  cEmitter emitter;
};

// An undriven particle; its size and angle start at 0, so what a particle mode writes shows
// directly.
cEmitterParticle ParticleAged(float age, float lifetime) {
  cEmitterParticle particle;
  particle.attributes.lifetime = lifetime;
  particle.attributes.age = age;
  particle.alternativeChoice.fill(-1);
  return particle;
}

void ExpectVector(const D3DXVECTOR3& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

// Writes each count as a little-endian word, followed by up to count × 2 floats taken in turn from
// values. Counts {2, 1, 2} with ten values make lists of two, one and two (time, value) pairs.
// Running out of values leaves a list shorter than its count, which is how a cut stream is built.
// The stream is rewound so reading starts at the first count.
cMemoryStream StreamOfFloats(const std::vector<uint32_t>& counts, const std::vector<float>& values) {
  std::string bytes;
  size_t next = 0;
  for (uint32_t count : counts) {
    bytes += LittleEndian(count);
    for (uint32_t i = 0; i < count * 2 && next < values.size(); ++i) {
      bytes += LittleEndian(std::bit_cast<uint32_t>(values[next++]));
    }
  }
  cMemoryStream stream = MemoryStreamOf(bytes);
  stream.Seek(0, cStream::kBegin);
  return stream;
}

}  // namespace

// Every mode and parameter pair yields a modifier with no keys, random slot 0 and alternative
// index -1. Parameters 0 to 2 and 20 get the vector class, 8 the colour class and the rest the
// scalar one.
TEST(ParticleModifierTest, FactoryMakesEveryPairInItsFamily) {
  cParticleModifierFactory& factory = *GetModifierFactory();
  for (uint32_t mode = 0; mode < kModifierModeCount; ++mode) {
    for (uint32_t param = 0; param < kEmitterParamCount; ++param) {
      SCOPED_TRACE(testing::Message() << "param " << param << " mode " << mode);
      // Even parameters are made alternative, so both values of the flag are checked.
      std::unique_ptr<cParticleModifier> modifier = factory.Create(mode, param, param % 2 == 0);
      ASSERT_NE(modifier, nullptr);
      EXPECT_EQ(+modifier->Param(), param);
      EXPECT_EQ(+modifier->Mode(), mode);
      EXPECT_EQ(modifier->IsAlternative(), param % 2 == 0);
      EXPECT_EQ(modifier->RandomSlot(), 0u);
      EXPECT_EQ(modifier->AlternativeIndex(), -1);
      EXPECT_EQ(modifier->KeyCount(), 0u);
      const bool vector = param <= 2 || param == 20;
      EXPECT_EQ(dynamic_cast<cVectorModifier*>(modifier.get()) != nullptr, vector);
      EXPECT_EQ(dynamic_cast<cColorModifier*>(modifier.get()) != nullptr, param == 8);
      EXPECT_EQ(dynamic_cast<cScalarModifier*>(modifier.get()) != nullptr, !vector && param != 8);
    }
  }
  // Mode 9 and parameter 21 give null instead of a modifier.
  EXPECT_EQ(factory.Create(9, 0, false), nullptr);
  EXPECT_EQ(factory.Create(0, 21, false), nullptr);
}

// What one modifier writes into an emitter whose time is 0.5 and step 0.1.
TEST(ParticleModifierTest, ApplyWritesItsTarget) {
  struct cCase {
    const char* name;
    P param;
    M mode;
    std::vector<std::vector<float>> keys;
    std::function<void(const cEmitter&)> expect;
  };
  // At step 0.1 a rate curve of 50 adds 50 × 0.1 = 5. An event adds its whole value only when its
  // key time falls in the step just passed, 0.4 to 0.5, so 0.45 counts and 0.6 does not. The spawn
  // box takes magnitudes, so -5 becomes 5. Colour keys run time, a, r, g, b. A size curve from 0
  // to 10 over a second reads 5 at 0.5 and adds to the default 100.
  const cCase cases[] = {
      {"rate per second",
       P::EmissionRate,
       M::Curve,
       {{0, 50}},
       [](const cEmitter& e) { EXPECT_FLOAT_EQ(e.Accumulator(), 5); }},
      {"rate per event",
       P::EmissionRate,
       M::Event,
       {{0.45f, 20}},
       [](const cEmitter& e) { EXPECT_FLOAT_EQ(e.Accumulator(), 20); }},
      {"event outside the window",
       P::EmissionRate,
       M::Event,
       {{0.6f, 20}},
       [](const cEmitter& e) { EXPECT_FLOAT_EQ(e.Accumulator(), 0); }},
      {"spawn box",
       P::SpawnBox,
       M::Curve,
       {{0, -5, 3, 0}},
       [](const cEmitter& e) {
         EXPECT_TRUE(e.IsSpawnBoxEnabled());
         ExpectVector(e.SpawnBoxHalfExtents(), 5, 3, 0);
       }},
      {"colour replaces",
       P::Color,
       M::Curve,
       {{0, 0.5f, 0.25f, 0.75f, 1}},
       [](const cEmitter& e) {
         const cColor& color = e.Record().attributes.color;
         EXPECT_FLOAT_EQ(color.r, 0.25f);
         EXPECT_FLOAT_EQ(color.g, 0.75f);
         EXPECT_FLOAT_EQ(color.b, 1);
         EXPECT_FLOAT_EQ(color.a, 0.5f);
       }},
      {"size adds",
       P::Size,
       M::Curve,
       {{0, 0}, {1, 10}},
       [](const cEmitter& e) { EXPECT_FLOAT_EQ(e.Record().attributes.size, 105); }},
      {"lifetime replaces",
       P::Lifetime,
       M::Curve,
       {{0, 4}},
       [](const cEmitter& e) { EXPECT_FLOAT_EQ(e.Record().attributes.lifetime, 4); }},
      {"component adds",
       P::PositionY,
       M::Curve,
       {{0, 2}},
       [](const cEmitter& e) { ExpectVector(e.Record().attributes.position, 0, 2, 0); }},
      {"vector adds",
       P::Velocity,
       M::Curve,
       {{0, 1, 2, 3}},
       [](const cEmitter& e) { ExpectVector(e.Record().attributes.velocity, 1, 2, 3); }},
      {"event blend",
       P::AccelerationZ,
       M::EventBlendFixed,
       {{0.5f, 0}, {0.5f, 10}},
       [](const cEmitter& e) {
         // Both keys sit at 0.5 and pair up as two curves, 0 and 10, mixed by the record's weight
         // in slot 0.
         EXPECT_FLOAT_EQ(e.Record().attributes.acceleration.z, 10 * e.Record().randomWeights[0]);
       }},
      {"fixed blend",
       P::Angle,
       M::CurveBlendFixed,
       {{0, 0}, {0, 1}},
       [](const cEmitter& e) { EXPECT_FLOAT_EQ(e.Record().attributes.angle, e.Record().randomWeights[0]); }},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh emitter for each case, so no earlier Apply shows in its accumulator or record.
    cIdleEmitter idle;
    idle.emitter.SetClock(0.5f, 0.1f);
    ReadModifier(+test.param, +test.mode, test.keys)->Apply(idle.emitter);
    test.expect(idle.emitter);
  }
}

// Emission rate, lifetime and spawn box belong to the emitter. In every particle mode, Apply
// leaves the particle's lifetime, the accumulator and the spawn box as they were.
TEST(ParticleModifierTest, EmitterOnlyParametersLeaveParticlesAlone) {
  for (P param : {P::EmissionRate, P::Lifetime, P::SpawnBox}) {
    for (M mode : {M::ParticleCurve, M::ParticleCurveBlendFixed, M::ParticleCurveBlendRandom}) {
      SCOPED_TRACE(testing::Message() << "param " << +param << " mode " << +mode);
      cIdleEmitter idle;
      idle.emitter.Particles().push_back(ParticleAged(0.5f, 1));
      const cEmitterParticle before = idle.emitter.Particles()[0];
      // A spawn box key carries three components and the others one, and the key given twice forms
      // the pair the blend modes need.
      const std::vector<float> key =
          param == P::SpawnBox ? std::vector<float>{0, 1, 1, 1} : std::vector<float>{0, 7};
      ReadModifier(+param, +mode, {key, key})->Apply(idle.emitter);
      EXPECT_FLOAT_EQ(idle.emitter.Particles()[0].attributes.lifetime, before.attributes.lifetime);
      EXPECT_FLOAT_EQ(idle.emitter.Accumulator(), 0);
      EXPECT_FALSE(idle.emitter.IsSpawnBoxEnabled());
    }
  }
}

// Particle modes evaluate at the normalised age and reach only the particles that picked them.
TEST(ParticleModifierTest, ParticleModesReachTheParticlesThatPickedThem) {
  cIdleEmitter idle;
  std::vector<cEmitterParticle>& particles = idle.emitter.Particles();
  // Particles 0 and 1 are at normalised age 0.25 and particle 3 at 0.5. Particle 2 has lifetime 0,
  // which particle modes skip.
  particles = {ParticleAged(0.5f, 2), ParticleAged(0.5f, 2), ParticleAged(0.5f, 0), ParticleAged(1, 2)};
  // Alternative 1 for Size is the index given to `second`, so only this particle takes its value;
  // the others keep -1.
  particles[1].alternativeChoice[+P::Size] = 1;
  // The particle's own weight in slot 0, the blend's default random slot.
  particles[3].randomWeights[0] = 0.5f;

  std::unique_ptr<cParticleModifier> plain = ReadModifier(+P::Size, +M::ParticleCurve, {{0, 0}, {1, 40}});
  std::unique_ptr<cParticleModifier> second = ReadModifier(+P::Size, +M::ParticleCurve, {{0, 3}}, true);
  second->SetAlternativeIndex(1);
  std::unique_ptr<cParticleModifier> blend =
      ReadModifier(+P::Angle, +M::ParticleCurveBlendFixed, {{0, 0}, {0, 10}, {1, 100}, {1, 110}});
  for (const auto* modifier : {&plain, &second, &blend}) (*modifier)->Apply(idle.emitter);

  EXPECT_FLOAT_EQ(particles[0].attributes.size, 10);  // age 0.25 of its life
  EXPECT_FLOAT_EQ(particles[1].attributes.size, 3);   // only its alternative
  EXPECT_FLOAT_EQ(particles[2].attributes.size, 0);   // lifetime 0 is skipped
  // The plain curve from 0 to 40, read at normalised age 0.5.
  EXPECT_FLOAT_EQ(particles[3].attributes.size, 20);
  EXPECT_FLOAT_EQ(particles[2].attributes.angle, 0);
  EXPECT_FLOAT_EQ(particles[3].attributes.angle, 55);  // the particle's own weight 0.5 at age 0.5
}

// The curve blend and the event blend each take one draw per Apply, the event blend even with its
// keys at 3, outside the step. The particle blend then draws per particle, so particle 0 gets the
// third draw; reseeding with 11 replays the sequence.
TEST(ParticleModifierTest, RandomBlendsDrawOneWeightPerApplyOrPerParticle) {
  cIdleEmitter idle;
  idle.emitter.SetClock(0.5f, 0.1f);
  idle.emitter.Particles() = {ParticleAged(0, 1), ParticleAged(0, 1)};
  CrtSeedRandom(11);
  const float first = RandomFloat();
  RandomFloat();
  const float third = RandomFloat();

  CrtSeedRandom(11);
  ReadModifier(+P::Size, +M::CurveBlendRandom, {{0, 0}, {0, 100}})->Apply(idle.emitter);
  // The default 100, plus the blend of curves 0 and 100 at weight `first`.
  EXPECT_FLOAT_EQ(idle.emitter.Record().attributes.size, 100 + 100 * first);
  // The weight is drawn also when no event fires.
  ReadModifier(+P::Size, +M::EventBlendRandom, {{3, 0}, {3, 100}})->Apply(idle.emitter);
  ReadModifier(+P::Size, +M::ParticleCurveBlendRandom, {{0, 0}, {0, 100}})->Apply(idle.emitter);
  EXPECT_FLOAT_EQ(idle.emitter.Particles()[0].attributes.size, 100 * third);
}

// Curves and events need a key, and blends need an even number of keys paired by equal time. No
// keys, a lone key, three keys, or a pair at 0.5 and 0.45 are unusable, and Apply then leaves the
// record's size at 100 and the particle's at 0.
TEST(ParticleModifierTest, UnusableKeyListsDoNothing) {
  struct cCase {
    const char* name;
    M mode;
    std::vector<std::vector<float>> keys;
  };
  const cCase cases[] = {
      {"curve without keys", M::Curve, {}},
      {"event without keys", M::Event, {}},
      {"blend of one key", M::CurveBlendFixed, {{0, 5}}},
      {"odd blend", M::CurveBlendRandom, {{0, 5}, {0, 5}, {1, 5}}},
      {"unpaired blend", M::EventBlendFixed, {{0.5f, 5}, {0.45f, 5}}},
      {"particle blend without keys", M::ParticleCurveBlendRandom, {}},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    cIdleEmitter idle;
    idle.emitter.SetClock(0.5f, 0.1f);
    idle.emitter.Particles() = {ParticleAged(0.5f, 1)};
    std::unique_ptr<cParticleModifier> modifier = ReadModifier(+P::Size, +test.mode, test.keys);
    EXPECT_FALSE(modifier->HasUsableKeys());
    modifier->Apply(idle.emitter);
    EXPECT_FLOAT_EQ(idle.emitter.Record().attributes.size, 100);
    EXPECT_FLOAT_EQ(idle.emitter.Particles()[0].attributes.size, 0);
  }
}

// The largest key time whatever the key order. A lone negative time is not clamped to 0, and no
// keys give 0.
TEST(ParticleModifierTest, DurationIsTheLatestKeyTime) {
  EXPECT_FLOAT_EQ(ReadModifier(+P::Size, +M::Curve, {{0.5f, 1}, {3, 1}, {2, 1}})->Duration(), 3);
  EXPECT_FLOAT_EQ(ReadModifier(+P::Size, +M::Curve, {{-1, 1}})->Duration(), -1);
  EXPECT_FLOAT_EQ(ReadModifier(+P::Size, +M::Curve, {})->Duration(), 0);
}

// WriteKeys writes a little-endian key count, then each key's floats in order: the time, followed
// by one value, three vector components, or a, r, g, b.
TEST(ParticleModifierTest, WrittenKeysReadBackInTheFileLayout) {
  const std::vector<std::vector<float>> keys[] = {
      {{0, 1}, {2, 3}}, {{0, 1, 2, 3}}, {{0, 0.25f, 0.5f, 0.75f, 1}}};
  const P params[] = {P::Size, P::Position, P::Color};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(+params[i]);
    std::unique_ptr<cParticleModifier> written = ReadModifier(+params[i], +M::Curve, keys[i]);
    cMemoryStream stream;
    ASSERT_TRUE(written->WriteKeys(stream));
    std::string expected = LittleEndian(static_cast<uint32_t>(keys[i].size()));
    for (const std::vector<float>& key : keys[i]) {
      for (float value : key) expected += LittleEndian(std::bit_cast<uint32_t>(value));
    }
    EXPECT_EQ(BytesOf(stream), expected);
  }
}

TEST(ParticleModifierTest, AuthoringLayouts) {
  // Angles arrive in degrees.
  std::unique_ptr<cParticleModifier> angle = GetModifierFactory()->Create(+M::Curve, +P::Angle, false);
  cMemoryStream degrees = StreamOfFloats({1}, {0, 180});
  ASSERT_TRUE(angle->ReadKeysAlt(degrees));
  EXPECT_EQ(static_cast<cScalarModifier&>(*angle).Keys()[0].value, std::numbers::pi_v<float>);

  // Vector components arrive as three lists, merged on their distinct times.
  std::unique_ptr<cParticleModifier> position = GetModifierFactory()->Create(+M::Curve, +P::Position, false);
  // x has keys (0, 0) and (1, 10), y has (0.5, 4), and z has (0.000001, 6) and (1, 8). The
  // near-zero z time merges with the 0 already seen, leaving times 0, 0.5 and 1.
  cMemoryStream lists = StreamOfFloats({2, 1, 2}, {0, 0, 1, 10, 0.5f, 4, 0.000001f, 6, 1, 8});
  ASSERT_TRUE(position->ReadKeysAlt(lists));
  const auto merged = static_cast<cVectorModifier&>(*position).Keys();
  ASSERT_EQ(merged.size(), 3u);
  const float times[] = {0, 0.5f, 1};
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(merged[i].time, times[i]);
  // At 0.5 each list is sampled on its own keys: x halfway from 0 to 10 gives 5, y's single key
  // holds 4, and z interpolates between its keys at 0.000001 and 1.
  ExpectVector(merged[1].value, 5, 4, 6 + 2 * (0.5f - 0.000001f) / (1 - 0.000001f));

  // Paired modes split each list into two curves and key both at every time.
  std::unique_ptr<cParticleModifier> blend =
      GetModifierFactory()->Create(+M::CurveBlendFixed, +P::Velocity, false);
  // Only the x list is filled, with two entries at time 0 whose values 1 and 3 become the two
  // curves; the empty y and z lists add no times.
  cMemoryStream pairs = StreamOfFloats({2, 0, 0}, {0, 1, 0, 3});
  ASSERT_TRUE(blend->ReadKeysAlt(pairs));
  const auto paired = static_cast<cVectorModifier&>(*blend).Keys();
  ASSERT_EQ(paired.size(), 2u);
  EXPECT_FLOAT_EQ(paired[0].value.x, 1);
  EXPECT_FLOAT_EQ(paired[1].value.x, 3);
  EXPECT_TRUE(blend->HasUsableKeys());

  // Colours arrive as packed ARGB words.
  std::unique_ptr<cParticleModifier> color = GetModifierFactory()->Create(+M::Curve, +P::Color, false);
  // One key: a count of 1, the time 0.5, then the word 0x80FF0033 with alpha 0x80, red 0xFF, green
  // 0 and blue 0x33.
  cMemoryStream packed = MemoryStreamOf(LittleEndian(1) + LittleEndian(std::bit_cast<uint32_t>(0.5f)) +
                                        LittleEndian(0x80FF0033));
  packed.Seek(0, cStream::kBegin);
  ASSERT_TRUE(color->ReadKeysAlt(packed));
  const cColorKey key = static_cast<cColorModifier&>(*color).Keys()[0];
  EXPECT_FLOAT_EQ(key.time, 0.5f);
  EXPECT_FLOAT_EQ(key.value.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(key.value.r, 1);
  EXPECT_FLOAT_EQ(key.value.g, 0);
  EXPECT_FLOAT_EQ(key.value.b, 51 / 255.0f);

  // A cut list leaves no keys.
  cMemoryStream cut = StreamOfFloats({3}, {0, 1});
  // The list claims 3 pairs but holds one, so the read fails and also clears the key loaded from
  // degrees above.
  EXPECT_FALSE(angle->ReadKeysAlt(cut));
  EXPECT_EQ(angle->KeyCount(), 0u);
}
