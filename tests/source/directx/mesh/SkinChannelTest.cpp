#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/directx/mesh/cSkinChannel.h"
#include "support/MathExpect.h"

namespace {

// The fixture's skinned quad: a root bone (key 1) and its tip (key 2), keyed at 0, 1 and 2.
struct cSkinFixture {
  cGSceneWriter writer;
  std::vector<cSkinBone> tree;
  std::span<const float> keyTimes;

  cSkinFixture() {
    AddGSceneSkinnedMesh(writer, "skin");
    const cGSceneContent& c = writer.content;
    tree = cSkinBone::BuildTree(c.bones, c.skeletons[0].bones);
    keyTimes = std::span<const float>(c.keyTimes).subspan(c.meshes[0].keyTimes.first, c.meshes[0].keyTimes.Count());
  }
  cSkinChannel Channel(uint32_t motion) {
    const cGSceneContent& c = writer.content;
    return cSkinChannel(c.motions[c.meshes[0].motions.first + motion], keyTimes,
                        cSkinChannel::BindTracks(c, c.skeletons[0], tree));
  }
  cSkinBone& Root() { return tree[0]; }
  cSkinBone& Tip() { return *tree[0].Find(2); }
  void Pose(cSkinChannel& channel, float weight = 1.0f) {
    Root().ResetPose();
    channel.Sample(weight);
    Root().UpdateWorld(D3DXMATRIX(), true);
  }
};

}  // namespace

TEST(SkinChannelTest, TracksBindToTheBonesOfTheirKeys) {
  cSkinFixture f;
  const auto entries = cSkinChannel::BindTracks(f.writer.content, f.writer.content.skeletons[0], f.tree);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].bone, &f.Root());
  EXPECT_EQ(entries[0].rotations.size(), 3u);
  EXPECT_TRUE(entries[0].scales.empty() && entries[0].translations.empty());
  EXPECT_EQ(entries[1].bone, &f.Tip());

  GSceneSkeleton strayTrack = f.writer.content.skeletons[0];
  f.writer.content.boneTracks[strayTrack.boneTracks.first].boneKey = 77;
  EXPECT_EQ(cSkinChannel::BindTracks(f.writer.content, strayTrack, f.tree).size(), 1u) << "a track of no bone";
}

// The key range plays over the duration: half way through "bend" the root has turned 45 degrees
// and the tip stands half way between its keys.
TEST(SkinChannelTest, SamplesTheKeyRangeOverTheDuration) {
  cSkinFixture f;
  cSkinChannel bend = f.Channel(0);
  bend.Start(1, 1.0f, 0, 0, false, 1.0f);
  bend.Advance(0.5f);
  f.Pose(bend);
  D3DXMATRIX turned;
  D3DXMatrixRotationZ(&turned, 3.14159265f / 4);
  ExpectMatrixNear(f.Root().World(), turned);
  const D3DXMATRIX& tip = f.Tip().World();
  EXPECT_NEAR(tip._11 * tip._11 + tip._12 * tip._12, 1.5f * 1.5f, 1e-4f) << "scale 1.5";
  EXPECT_NEAR(tip._41, -1.5f * std::sin(3.14159265f / 4), 1e-4f);
  EXPECT_NEAR(tip._42, 1.5f * std::cos(3.14159265f / 4), 1e-4f);

  // "lift" runs from key 1 to key 2; a whole duration later it starts over.
  cSkinChannel lift = f.Channel(1);
  lift.Start(1, 1.0f, 0, 0, false, 2.0f);
  lift.Advance(2.5f);
  f.Pose(lift);
  EXPECT_NEAR(lift.Time(), 0.5f, 1e-6f);
  EXPECT_NEAR(f.Tip().World()._42 * f.Tip().World()._42 + f.Tip().World()._41 * f.Tip().World()._41,
              2.25f * 2.25f, 1e-3f);
}

TEST(SkinChannelTest, FadesInAndOutOverTheirTimes) {
  cSkinFixture f;
  cSkinChannel channel = f.Channel(0);
  EXPECT_EQ(channel.State(), cSkinChannel::kFinished);
  channel.Start(3, 0.8f, 0.4f, 0.4f, true, 1.0f);
  EXPECT_EQ(channel.FadeWeight(), 0.0f);
  struct Step {
    float dt;
    bool fadeOut;
    float weight;
    cSkinChannel::eState state;
  } steps[] = {
      {0.1f, false, 0.25f, cSkinChannel::kFadingIn}, {0.2f, false, 0.75f, cSkinChannel::kFadingIn},
      {0.2f, false, 0.8f, cSkinChannel::kPlaying},   // held at the target weight
      {0.1f, true, 0.55f, cSkinChannel::kFadingOut}, {0.4f, false, 0.0f, cSkinChannel::kFinished},
  };
  for (const Step& step : steps) {
    if (step.fadeOut) channel.FadeOut();
    channel.Advance(step.dt);
    EXPECT_NEAR(channel.FadeWeight(), step.weight, 1e-5f) << "after " << step.dt;
    EXPECT_EQ(channel.State(), step.state) << "after " << step.dt;
  }
}

// Fades of no time jump to their end weight, and a duration of no time keeps time 0: no step
// divides by zero.
TEST(SkinChannelTest, ZeroFadeTimesAndDurationsGiveNumbers) {
  cSkinFixture f;
  cSkinChannel channel = f.Channel(0);
  channel.Start(1, 1.0f, 0, 0, false, 0.0f);
  channel.Advance(0);
  EXPECT_EQ(channel.FadeWeight(), 1.0f);
  EXPECT_EQ(channel.State(), cSkinChannel::kPlaying);
  f.Pose(channel);
  EXPECT_EQ(channel.Time(), 0.0f);
  ExpectMatrixNear(f.Root().World(), D3DXMATRIX());
  EXPECT_FALSE(std::isnan(f.Tip().World()._42));

  channel.FadeOut();
  channel.Advance(0);
  EXPECT_EQ(channel.FadeWeight(), 0.0f);
  EXPECT_EQ(channel.State(), cSkinChannel::kFinished);
}

// A track with fewer keys than the mesh has key times holds its last key.
TEST(SkinChannelTest, ShortTracksHoldTheirLastKey) {
  cSkinFixture f;
  cGSceneContent& c = f.writer.content;
  c.boneTracks[c.skeletons[0].boneTracks.first + 1].translations.end -= 2;  // only (0, 1, 0)
  cSkinChannel lift = f.Channel(1);
  lift.Start(1, 1.0f, 0, 0, false, 1.0f);
  lift.Advance(0.5f);
  f.Pose(lift);
  const D3DXMATRIX& tip = f.Tip().World();
  EXPECT_NEAR(tip._41 * tip._41 + tip._42 * tip._42, 1.0f, 1e-4f);
}
