/*
 * Tests reading emitter files into cEmitterData, from raw bytes or from a cEmitterFile built by
 * the fixtures. Reading finishes each description: it computes the duration, numbers the random
 * slots and alternatives of blending modifiers, and types the keys by parameter. It refuses
 * damaged input as a whole, with one logged error. The last tests wrap the reader in
 * cResourceEmitter, which loads from its descriptor's stream, registers by name, and unloads when
 * its last reference goes. cDebugCapture collects debug output for as long as it lives, which is
 * how the logged lines are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "source/directx/emitter/cKeyedModifier.h"
#include "source/directx/emitter/cResourceEmitter.h"
#include "support/DebugCapture.h"
#include "support/EmitterFixtures.h"

namespace {

using P = eEmitterParam;

// Each inner vector is one key, laid out as its time followed by the parameter's values.
// alternative marks the modifier as one choice among several for its parameter.
cEmitterFileModifier Modifier(uint32_t param, uint32_t mode, std::vector<std::vector<float>> keys,
                              bool alternative = false) {
  return EmitterFileModifier(param, mode, std::move(keys), alternative);
}

// Uses EXPECT rather than ASSERT because a helper returning a reference cannot return early. It
// hands back the first description.
const cEmitterDesc& OnlyDescription(const std::unique_ptr<cEmitterData>& data) {
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(data->Descriptions().size(), 1u);
  return *data->Descriptions()[0];
}

}  // namespace

TEST(EmitterDataTest, MinimalFileIsAnEmptyEffect) {
  // Three little-endian zeros followed by one zero byte are enough for an effect with no
  // descriptions, texture, name or loop.
  const std::string minimal = LittleEndian(0) + LittleEndian(0) + LittleEndian(0) + std::string(1, '\0');
  std::unique_ptr<cEmitterData> data = ReadEmitterFile(minimal);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->Descriptions().empty());
  EXPECT_FALSE(data->Texture());
  EXPECT_EQ(data->Name(), "");
  EXPECT_FALSE(data->Loop());

  cEmitterFile file;
  file.name = "smoke";
  file.texture = "no such texture";
  // Any nonzero loop byte counts as looping, here 2. A texture name that finds nothing leaves
  // Texture() empty, and it does not refuse the file.
  file.loop = 2;
  data = ReadEmitterFile(file);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->Loop());
  EXPECT_EQ(data->Name(), "smoke");
  EXPECT_FALSE(data->Texture());
}

TEST(EmitterDataTest, DurationIsTheLatestEmitterKey) {
  struct cCase {
    const char* name;
    cEmitterFileDescription description;
    float duration;
  };
  // The duration is the latest key time among emitter modifiers of every mode, here max(0, 1.5, 4,
  // 2) = 4. Particle modifiers, such as the key at 5, do not count, and negative times clamp to 0.
  const cCase cases[] = {
      {"no emitter modifiers", EmitterFileDescription({}, {Modifier(7, 6, {{5, 1}})}), 0},
      {"latest of three",
       EmitterFileDescription(
           {Modifier(7, 0, {{0, 1}, {1.5f, 1}}), Modifier(3, 0, {{4, 1}}), Modifier(9, 3, {{2, 1}})}),
       4},
      {"never below 0", EmitterFileDescription({Modifier(7, 0, {{-1, 1}})}), 0},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_FLOAT_EQ(OnlyDescription(EmitterOf(test.description)).Duration(), test.duration);
  }
}

TEST(EmitterDataTest, FinishingNumbersRandomSlotsAndAlternatives) {
  const std::vector<float> pair[] = {{0, 1}, {0, 2}};
  cEmitterFileDescription description;
  // Modes 1 and 4 take emitter random slots in list order, giving 0, then 1 for the mode 4
  // modifier, then 2. Mode 0 takes no slot and reads 0.
  description.emitterModifiers = {Modifier(7, 1, {pair[0], pair[1]}), Modifier(7, 0, {{0, 1}}),
                                  Modifier(7, 4, {pair[0], pair[1]}),
                                  Modifier(7, 1, {pair[0], pair[1]}, true)};
  // Within the particle list, only mode 7 takes a slot (0, then 1). Alternative indices count the
  // flagged modifiers of the particle list whatever their mode, so the flagged mode 6 gets index 2
  // without a slot.
  description.particleModifiers = {Modifier(7, 7, {pair[0], pair[1]}, true), Modifier(7, 6, {{0, 1}}),
                                   Modifier(7, 7, {pair[0], pair[1]}, true), Modifier(7, 6, {{0, 1}}, true),
                                   Modifier(3, 6, {{0, 1}})};
  std::unique_ptr<cEmitterData> data = EmitterOf(description);
  const cEmitterDesc& desc = OnlyDescription(data);

  const uint32_t emitterSlots[] = {0, 0, 1, 2};
  const uint32_t particleSlots[] = {0, 0, 1, 0, 0};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(desc.EmitterModifiers()[i]->RandomSlot(), emitterSlots[i]) << i;
    EXPECT_EQ(desc.EmitterModifiers()[i]->AlternativeIndex(), -1) << i;  // no alternatives at emitter level
  }
  const int32_t expectedIndices[] = {0, -1, 1, 2, -1};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(desc.ParticleModifiers()[i]->RandomSlot(), particleSlots[i]) << i;
    EXPECT_EQ(desc.ParticleModifiers()[i]->AlternativeIndex(), expectedIndices[i]) << i;
  }
  // The modifiers listed for P::Size are exactly the flagged parameter 7 particle modifiers, so
  // parameter 7 is Size. Parameter 3 only makes Angle driven, since it has no flag.
  const cEmitterDesc::cAlternatives& sizes = desc.Alternatives(P::Size);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], desc.ParticleModifiers()[0].get());
  EXPECT_EQ(sizes[1], desc.ParticleModifiers()[2].get());
  EXPECT_EQ(sizes[2], desc.ParticleModifiers()[3].get());
  EXPECT_TRUE(desc.Alternatives(P::Angle).empty());
  EXPECT_TRUE(desc.IsDriven(P::Size) && desc.IsDriven(P::Angle));
  EXPECT_FALSE(desc.IsDriven(P::Color));
}

TEST(EmitterDataTest, KeysFollowTheirParametersLayout) {
  cEmitterFileDescription description;
  // Parameter 8 keys read as time, a, r, g, b. Parameters 0 and 20 read as time, x, y, z, and
  // parameter 19 as time and one float.
  description.emitterModifiers = {Modifier(8, 0, {{0.5f, 0.1f, 0.2f, 0.3f, 0.4f}}),
                                  Modifier(0, 0, {{1.5f, 7, 8, 9}}), Modifier(20, 0, {{2.5f, 1, 2, 3}}),
                                  Modifier(19, 0, {{3.5f, 6}})};
  std::unique_ptr<cEmitterData> data = EmitterOf(description);
  const cEmitterDesc& desc = OnlyDescription(data);
  const auto color = static_cast<const cKeyedModifier<cColor>&>(*desc.EmitterModifiers()[0]).Keys();
  ASSERT_EQ(color.size(), 1u);
  EXPECT_EQ(color[0].time, 0.5f);
  EXPECT_EQ(color[0].value.a, 0.1f);
  EXPECT_EQ(color[0].value.r, 0.2f);
  EXPECT_EQ(color[0].value.g, 0.3f);
  EXPECT_EQ(color[0].value.b, 0.4f);
  const auto position = static_cast<const cKeyedModifier<D3DXVECTOR3>&>(*desc.EmitterModifiers()[1]).Keys();
  ASSERT_EQ(position.size(), 1u);
  EXPECT_EQ(position[0].time, 1.5f);
  EXPECT_EQ(position[0].value.x, 7);
  EXPECT_EQ(position[0].value.z, 9);
  EXPECT_EQ(static_cast<const cKeyedModifier<D3DXVECTOR3>&>(*desc.EmitterModifiers()[2]).Keys()[0].value.y,
            2);
  EXPECT_EQ(static_cast<const cKeyedModifier<float>&>(*desc.EmitterModifiers()[3]).Keys()[0].value, 6);
  EXPECT_FLOAT_EQ(desc.Duration(), 3.5f);
}

// A damaged file is refused as a whole with one error line; nothing of it is kept.
TEST(EmitterDataTest, DamagedFilesAreRefused) {
  // The order must match DamagedEmitterFiles, which the fault labels check. Parameter 20 is
  // accepted elsewhere, so 21 is past the valid range. Non-finite key values and times are refused
  // along with short key data.
  const std::pair<const char*, const char*> expectedFaults[] = {
      {"parameter 21", "description 0: particle modifier 1 has parameter 21 and mode 7"},
      {"mode 9", "description 1: emitter modifier 0 has parameter 10 and mode 9"},
      {"description count past the data", "the description count does not fit"},
      {"modifier count past the data", "description 0: the emitter modifier count does not fit"},
      {"key count past the data",
       "description 1: the keys of particle modifier 0 are cut short or not finite"},
      {"loop byte cut off", "the texture name, the name or the loop flag is cut short"},
      {"33 fixed blends", "description 1: the emitter list has more than 32 fixed blends"},
      {"key value not a number",
       "description 0: the keys of particle modifier 0 are cut short or not finite"},
      {"key time infinite", "description 0: the keys of emitter modifier 0 are cut short or not finite"},
  };
  const std::vector<cDamagedEmitterFile> damaged = DamagedEmitterFiles();
  ASSERT_EQ(damaged.size(), std::size(expectedFaults));
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(damaged[i].fault);
    EXPECT_STREQ(damaged[i].fault, expectedFaults[i].first);
    cDebugCapture capture;
    EXPECT_EQ(ReadEmitterFile(damaged[i].bytes), nullptr);
    // Each error line starts with the reader's source path and its label, here "test", then names
    // the description and modifier by their zero-based index.
    EXPECT_NE(capture.Text().find(
                  std::string("source\\directx\\emitter\\cEmitterData(0): Error: Damaged emitter test: ") +
                  expectedFaults[i].second),
              std::string::npos)
        << capture.Text();
  }
  // Every cut of the sample is refused.
  const std::string sample = WriteEmitterFile(SampleEmitterFile());
  cDebugCapture quiet;
  // Every proper prefix of a valid file, including the empty one, is refused; only the full length
  // loads.
  for (size_t length = 0; length < sample.size(); ++length) {
    EXPECT_EQ(ReadEmitterFile(sample.substr(0, length)), nullptr) << length;
  }
  EXPECT_NE(ReadEmitterFile(sample), nullptr);
}

TEST(EmitterDataTest, ThirtyTwoFixedBlendsPerListAreAccepted) {
  cEmitterFileDescription description;
  // 32 fixed blends per list is the limit: the slots run 0 to 31, and a 33rd is one of the damaged
  // cases above.
  description.emitterModifiers.assign(32, Modifier(7, 1, {{0, 1}, {0, 2}}));
  description.particleModifiers.assign(32, Modifier(7, 7, {{0, 1}, {0, 2}}));
  std::unique_ptr<cEmitterData> data = EmitterOf(description);
  const cEmitterDesc& desc = OnlyDescription(data);
  EXPECT_EQ(desc.EmitterModifiers().back()->RandomSlot(), 31u);
  EXPECT_EQ(desc.ParticleModifiers().back()->RandomSlot(), 31u);
}

// Modifiers whose keys their mode cannot use load, each named once, and do nothing.
TEST(EmitterDataTest, UnusableKeyListsAreLoggedOnce) {
  cEmitterFileDescription description;
  // These fail their mode's key rules: mode 0 has no keys, mode 1 has an odd count of 3, and the
  // mode 7 pair has unequal times, 0 and 0.5. They load anyway. Mode 6 with a single key is fine,
  // so it is never named.
  description.emitterModifiers = {Modifier(7, 0, {}), Modifier(7, 1, {{0, 1}, {1, 1}, {1, 2}})};
  description.particleModifiers = {Modifier(3, 7, {{0, 1}, {0.5f, 1}}), Modifier(3, 6, {{0, 1}})};
  cDebugCapture capture;
  std::unique_ptr<cEmitterData> data = EmitterOf(description);
  ASSERT_NE(data, nullptr);
  const std::string text = capture.Text();
  const char* const expected[] = {"parameter 7 in mode 0 with 0 keys", "parameter 7 in mode 1 with 3 keys",
                                  "parameter 3 in mode 7 with 2 keys"};
  for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("mode 6"), std::string::npos) << text;
}

TEST(EmitterDataTest, ResourceLoadsItsBytesAndUnloads) {
  cResourceEmitter resource("sparks", cResourceDescriptor());
  // The descriptor has no stream yet, so there are no bytes and loading fails.
  EXPECT_FALSE(resource.Load());  // no bytes
  EXPECT_EQ(resource.GetEmitterData(), nullptr);

  // The descriptor takes the new stream through SetStream; the test never deletes it.
  resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(WriteEmitterFile(SampleEmitterFile()))));
  ASSERT_TRUE(resource.Load());
  const cEmitterData* data = resource.GetEmitterData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Descriptions().size(), 2u);
  EXPECT_EQ(data->Name(), "sparks");
  EXPECT_TRUE(data->Loop());
  EXPECT_STREQ(resource.KindName(), "emitter");
  EXPECT_TRUE(resource.CompressWhenPacking());
  // Unload releases the data, so GetEmitterData returns null again.
  EXPECT_TRUE(resource.Unload());
  EXPECT_EQ(resource.GetEmitterData(), nullptr);

  cResourceEmitter damaged("bad", cResourceDescriptor());
  damaged.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(DamagedEmitterFiles()[0].bytes)));
  cDebugCapture capture;
  EXPECT_FALSE(damaged.Load());
  EXPECT_EQ(damaged.GetEmitterData(), nullptr);
  // A resource labels its errors with its own name, here "bad".
  EXPECT_NE(capture.Text().find("Damaged emitter bad: "), std::string::npos) << capture.Text();
}

TEST(EmitterDataTest, ResourcesAreFoundByName) {
  cResourceEmitter resource("sparks", cResourceDescriptor());
  resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(WriteEmitterFile(SampleEmitterFile()))));
  // Registering is what makes the resource findable, and an empty or unknown name finds nothing.
  resource.Register();
  EXPECT_EQ(FindEmitterResource(""), nullptr);
  EXPECT_EQ(FindEmitterResource("other"), nullptr);
  {
    cEmitterResourceRef reference;
    // Assigning by name finds the registered resource and holds one reference, which loads its
    // data.
    reference.Assign("sparks");
    ASSERT_EQ(reference.Get(), &resource);
    EXPECT_EQ(resource.RefCount(), 1);
    EXPECT_NE(resource.GetEmitterData(), nullptr);
  }
  // The reference went out of scope, which dropped the count and unloaded the data while the
  // resource stayed registered.
  EXPECT_EQ(resource.GetEmitterData(), nullptr);
  resource.Unregister();
  EXPECT_EQ(FindEmitterResource("sparks"), nullptr);
}
