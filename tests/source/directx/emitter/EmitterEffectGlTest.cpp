/*
 * Tests cEmitterEffect, which plays one cEmitter per description of its cEmitterData, on a real
 * graphics device from cGraphicsGlTest. Update advances the effect's elapsed time scaled by its
 * speed only while it is playing. The emitters and their particles advance only once the device
 * has a current camera. One-shot effects stop and reset when their particles are gone, while
 * looping ones wrap their cycles.
 */
#include <gtest/gtest.h>

#include "source/directx/cCamera.h"
#include "source/directx/emitter/cEmitterEffect.h"
#include "support/EmitterFixtures.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

using P = eEmitterParam;

const cColor kWhite = {1, 1, 1, 1};

cEmitterFileDescription CycleOf(float seconds) {
  // The single emitter modifier has keys at 0 and at seconds, so the description's duration, its
  // cycle, is seconds.
  return EmitterFileDescription({EmitterFileModifier(+P::AngularAcceleration, 0, {{0, 0}, {seconds, 0}})});
}

std::unique_ptr<cEmitterData> EffectOf(std::vector<float> cycles) {
  cEmitterFile file;
  for (float seconds : cycles) file.descriptions.push_back(CycleOf(seconds));
  return ReadEmitterFile(file);
}

class EmitterEffectGlTest : public cGraphicsGlTest {
 protected:
  // MakeGraphics creates the device before anything uses it. The camera is set up here but becomes
  // current only through ApplyCamera.
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    MakeGraphics();
    camera.SetView(D3DXMATRIX());
  }
  void ApplyCamera() { graphics->SetCurrentCamera(&camera); }

  cCamera camera;
};

}  // namespace

TEST_F(EmitterEffectGlTest, ConstructionGivesAStoppedEffectOfTheDataAsAVertexBuffer) {
  std::unique_ptr<cEmitterData> data = EffectOf({1.5f, 4, 2});
  cEmitterEffect effect(data.get());
  EXPECT_EQ(effect.GetFormat(), kEmitterVertexFormat);
  EXPECT_EQ(effect.GetStride(), sizeof(cEmitterVertex));
  EXPECT_FALSE(effect.IsDynamic());
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_FALSE(effect.IsLooping());
  EXPECT_TRUE(effect.IsActive());
  EXPECT_EQ(effect.Speed(), 1);
  EXPECT_EQ(effect.Emitters().size(), 3u);
  // The effect's longest cycle is the maximum of 1.5, 4 and 2.
  EXPECT_FLOAT_EQ(effect.MaxDuration(), 4);
  EXPECT_FALSE(effect.Texture());
  EXPECT_FALSE(effect.Effect());
  // The device's construction gave the shared sort buffer its room.
  EXPECT_GE(EmitterSortBuffer().capacity(), 1000u);
}

TEST_F(EmitterEffectGlTest, SetDataKeepsOneEmitterPerDescription) {
  std::unique_ptr<cEmitterData> five = EffectOf({1, 1, 1, 1, 1});
  std::unique_ptr<cEmitterData> three = EffectOf({3, 2, 1});
  cEmitterEffect effect(five.get());
  const cEmitter* kept[3];
  for (size_t i = 0; i < 3; ++i) kept[i] = effect.Emitters()[i].get();
  // Shrinking from five descriptions to three keeps the first three emitter objects and points
  // them at the new descriptions.
  effect.SetData(three.get());
  ASSERT_EQ(effect.Emitters().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(effect.Emitters()[i].get(), kept[i]);
    EXPECT_EQ(effect.Emitters()[i]->Desc(), three->Descriptions()[i].get());
  }
  EXPECT_FLOAT_EQ(effect.MaxDuration(), 3);
  EXPECT_EQ(effect.Data(), three.get());
}

TEST_F(EmitterEffectGlTest, UpdateNeedsAPlayingEffectAndACamera) {
  std::unique_ptr<cEmitterData> data = EffectOf({10});
  cEmitterEffect effect(data.get());
  // At speed 2 each 0.1 s step counts as 0.2 s, so after the camera is applied, two steps bring
  // the emitter to 0.4.
  effect.SetSpeed(2);
  effect.Update(0.1f, kWhite);
  EXPECT_EQ(effect.Elapsed(), 0);  // stopped: nothing, not even the time

  effect.Play();
  effect.Update(0.1f, kWhite);
  EXPECT_FLOAT_EQ(effect.Elapsed(), 0.2f);  // no camera: only the time
  EXPECT_EQ(effect.Emitters()[0]->Time(), 0);

  ApplyCamera();
  effect.SetPosition({5, 0, 0});
  for (int frame = 0; frame < 2; ++frame) effect.Update(0.1f, kWhite);
  EXPECT_FLOAT_EQ(effect.Emitters()[0]->Time(), 0.4f);
  EXPECT_EQ(effect.ParticleCount(), 20u);
  // New particles start at the effect's position, here x = 5.
  EXPECT_EQ(effect.Emitters()[0]->Particles()[0].attributes.origin.x, 5);
}

TEST_F(EmitterEffectGlTest, OneShotEffectStopsWhenItsParticlesAreGone) {
  std::unique_ptr<cEmitterData> data = EffectOf({0.5f, 0.2f});
  cEmitterEffect effect(data.get());
  ApplyCamera();
  effect.Play();
  int frames = 0;
  while (effect.IsPlaying() && frames < 100) {
    effect.Update(0.1f, kWhite);
    ++frames;
  }
  // The last births come in frame 4 (time 0.4 of the longer cycle); aged 0.1 in that frame, they
  // reach their 1 s lifetime in frame 13.
  EXPECT_EQ(frames, 13);
  EXPECT_FALSE(effect.IsActive());
  EXPECT_EQ(effect.ParticleCount(), 0u);
  EXPECT_EQ(effect.Elapsed(), 0);
  for (const auto& emitter : effect.Emitters()) EXPECT_EQ(emitter->Time(), 0);
}

TEST_F(EmitterEffectGlTest, LoopingEffectRestartsItsCycles) {
  std::unique_ptr<cEmitterData> data = EffectOf({0.25f});
  cEmitterEffect effect(data.get());
  effect.SetLoop(true);
  ApplyCamera();
  effect.Play();
  effect.Update(0.2f, kWhite);
  EXPECT_FLOAT_EQ(effect.Elapsed(), 0.2f);
  // The 0.25 s cycle wraps 0.3 to 0.05, while Elapsed keeps counting.
  effect.Update(0.1f, kWhite);  // wraps to 0.05: not finished
  EXPECT_FLOAT_EQ(effect.Emitters()[0]->Time(), 0.05f);
  EXPECT_FLOAT_EQ(effect.Elapsed(), 0.3f);
  effect.Update(0.5f, kWhite);  // a step past a whole cycle runs to 0.5: finished, so every cycle restarts
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.Emitters()[0]->Time(), 0);
  EXPECT_EQ(effect.Elapsed(), 0);
}

TEST_F(EmitterEffectGlTest, EmittersShareTheParticleLimit) {
  cEmitterFileDescription flood = EmitterFileDescription(
      {EmitterFileModifier(+P::EmissionRate, 0, {{0, 1e9f}}), EmitterFileModifier(+P::Size, 0, {{10, 1}})});
  cEmitterFile file;
  file.descriptions = {flood, flood};
  std::unique_ptr<cEmitterData> data = ReadEmitterFile(file);
  cEmitterEffect effect(data.get());
  ApplyCamera();
  effect.Play();
  for (int frame = 0; frame < 2; ++frame) effect.Update(0.1f, kWhite);
  EXPECT_EQ(effect.ParticleCount(), cEmitter::kMaxParticles);
  EXPECT_EQ(effect.Emitters()[1]->Particles().size(), 0u);
}
