/*
 * Tests ReadParticleDescription and the cResourceParticle that holds what it reads. Sample files
 * come from the PsysWriter fixture. A read copy must write back to the same bytes. Damaged files
 * are cut or poked at offsets given by the sample's Layout, and each must be refused with a logged
 * error, leaving the description as it was. The resource tests cover loading, unloading, failed
 * loads and lookup by name through Register and AssignParticleByName.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "fixtures/PsysWriter.h"
#include "source/directx/particle/cParticleDescription.h"
#include "source/directx/particle/cResourceParticle.h"
#include "support/ByteFixtures.h"
#include "support/DebugCapture.h"

namespace {

// The bit pattern of a float quiet NaN, used to poke NaNs straight into file words.
constexpr uint32_t kNanWord = 0x7FC00000u;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Rewinds to the beginning so the reader sees the file from its first byte.
bool ReadBytes(const std::string& bytes, cParticleDescription& description) {
  cMemoryStream stream = MemoryStreamOf(bytes);
  stream.Seek(0, cStream::kBegin);
  return ReadParticleDescription(stream, description);
}

// Overwrites four bytes in place in host byte order; the string keeps its size.
void Poke32(std::string& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// File positions of fixed fields.
constexpr size_t kIntervalField = 8;
// Offset 0 holds the burst count, as the "negative burst" case pokes there.
constexpr size_t kLifeField = 24;

}  // namespace

// Every field is read: written again, the description gives the same bytes. The unused words
// hold NaN, which the reader must neither keep nor refuse.
TEST(ParticleDescriptionTest, SampleReadsBackToTheSameFile) {
  cPsysFile sample = SamplePsys();
  sample.unusedWord = kNanWord;
  const std::string file = sample.Write();
  cPsysFile read;
  ASSERT_TRUE(ReadBytes(file, read.description));
  // The read copy gets the same NaN back, because the reader keeps no unused word and the
  // comparison would otherwise differ there.
  read.unusedWord = kNanWord;
  EXPECT_EQ(read.Write(), file);

  const cParticleDescription& d = read.description;
  EXPECT_EQ(d.count, 5);
  EXPECT_EQ(d.spinTurns, 3);
  EXPECT_EQ(d.dirMode, 2);
  EXPECT_FLOAT_EQ(d.shrinkTime, 0.375f);
  EXPECT_FLOAT_EQ(d.accel.z, 0.5f);
  EXPECT_EQ(d.texture, "spark");
  ASSERT_EQ(d.colourKeys.size(), 2u);
  EXPECT_FLOAT_EQ(d.colourKeys[1].blue, 1);
  ASSERT_EQ(d.settings.size(), 2u);
  EXPECT_EQ(d.settings[1].name, "loop");
  EXPECT_FLOAT_EQ(d.settings[1].duration, 1.5f);
  EXPECT_TRUE(d.settings[1].loop);
  EXPECT_FALSE(d.settings[0].loop);
}

TEST(ParticleDescriptionTest, EmptyNameKeysAndSettingsAreValid) {
  cPsysFile file = SamplePsys();
  file.description.texture.clear();
  file.description.colourKeys.clear();
  file.description.settings.clear();
  cParticleDescription read;
  ASSERT_TRUE(ReadBytes(file.Write(), read));
  EXPECT_TRUE(read.texture.empty() && read.colourKeys.empty() && read.settings.empty());
}

// Each damage is refused with a level-2 line and leaves the description as it was.
TEST(ParticleDescriptionTest, DamagedFilesAreRefused) {
  const cPsysFile sample = SamplePsys();
  const std::string file = sample.Write();
  const cPsysLayout layout = sample.Layout();
  // Keeps the first size bytes; a Layout offset marks where a section starts, so one byte less
  // ends inside the section before it.
  auto cut = [&](uint32_t size) { return file.substr(0, size); };
  auto poked = [&](size_t at, uint32_t value) {
    std::string bytes = file;
    Poke32(bytes, at, value);
    return bytes;
  };
  auto withDescription = [&](auto change) {
    cPsysFile changed = sample;
    change(changed.description);
    return changed.Write();
  };
  struct cCase {
    const char* name;
    std::string bytes;
  };
  // The setting offsets step past the setting count and the first name's length word (4 + 4), then
  // cut inside the name or its duration. Huge counts and lengths must be refused rather than
  // allocated.
  const cCase cases[] = {
      {"empty", ""},
      {"fixed fields cut", cut(layout.texture - 1)},
      {"texture length cut", cut(layout.texture + 2)},
      {"texture name cut", cut(layout.colourKeys - 1)},
      {"key count missing", cut(layout.colourKeys)},
      {"key cut", cut(layout.settings - 1)},
      {"setting count missing", cut(layout.settings)},
      {"setting name cut", cut(layout.settings + 4 + 4 + 2)},
      {"setting duration cut", cut(layout.settings + 4 + 4 + 5 + 2)},
      {"loop flag missing", cut(layout.size - 1)},
      {"huge texture length", poked(layout.texture, 0xFFFFFFF0u)},
      {"huge key count", poked(layout.colourKeys, 0x0FFFFFFFu)},
      {"huge setting count", poked(layout.settings, 0xFFFFFFFFu)},
      {"huge setting name", poked(layout.settings + 4, 0x7FFFFFFFu)},
      {"interval 0", poked(kIntervalField, 0)},
      {"negative interval", poked(kIntervalField, std::bit_cast<uint32_t>(-0.5f))},
      {"interval NaN", poked(kIntervalField, kNanWord)},
      {"interval infinite", poked(kIntervalField, std::bit_cast<uint32_t>(kInfinity))},
      {"negative burst", poked(0, 0xFFFFFFFFu)},
      {"burst beyond one draw", poked(0, kMaxParticleBurst + 1)},
      {"life NaN", poked(kLifeField, kNanWord)},
      {"acceleration infinite", withDescription([](cParticleDescription& d) { d.accel.y = -kInfinity; })},
      {"key NaN", withDescription([](cParticleDescription& d) { d.colourKeys[0].green = kNan; })},
      {"duration NaN", withDescription([](cParticleDescription& d) { d.settings[1].duration = kNan; })},
  };
  // Each case starts from the texture "untouched" and no keys, so any partial write by a refused
  // read would show.
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    cParticleDescription description;
    description.texture = "untouched";
    cDebugCapture capture;
    EXPECT_FALSE(ReadBytes(test.bytes, description));
    EXPECT_EQ(description.texture, "untouched");
    EXPECT_TRUE(description.colourKeys.empty());
    // The logged line must carry "): Error: Damaged ", which is the level-2 form.
    EXPECT_NE(capture.Text().find("): Error: Damaged "), std::string::npos) << capture.Text();
  }
}

// A burst of exactly kMaxParticleBurst is read while one more is refused. Direction and spread may
// be NaN or infinite, unlike interval, life, acceleration, keys and durations.
TEST(ParticleDescriptionTest, BurstOfOneDrawAndUnusedFieldsOfAnyValueAreAccepted) {
  cPsysFile file = SamplePsys();
  file.description.count = kMaxParticleBurst;
  file.description.direction = {kNan, kInfinity, 0};
  file.description.spread = kNan;
  cParticleDescription read;
  EXPECT_TRUE(ReadBytes(file.Write(), read));
  EXPECT_EQ(read.count, kMaxParticleBurst);
}

// There is no description before Load. Unload and a second Load both keep the same description
// pointer.
TEST(ParticleDescriptionTest, ResourceLoadsItsDescriptionAndKeepsItWhenUnloaded) {
  cResourceParticle resource("smoke", cResourceDescriptor());
  resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(SamplePsys().Write())));
  EXPECT_EQ(resource.GetDescription(), nullptr);
  EXPECT_STREQ(resource.KindName(), "particle");
  EXPECT_TRUE(resource.CompressWhenPacking());
  ASSERT_TRUE(resource.Load());
  const cParticleDescription* description = resource.GetDescription();
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->texture, "spark");
  EXPECT_TRUE(resource.Unload());
  EXPECT_EQ(resource.GetDescription(), description);
  ASSERT_TRUE(resource.Load());
  EXPECT_EQ(resource.GetDescription(), description);
}

// Load reports success either way, as reference counting expects, but gives no description.
TEST(ParticleDescriptionTest, ResourceWithUnreadableOrDamagedDataHasNoDescription) {
  struct cCase {
    const char* name;
    bool hasData;
    std::string bytes;
    const char* log;
  };
  // With no stream the log says "Cannot read"; a file cut to 100 bytes says "Damaged".
  const cCase cases[] = {
      {"no data", false, "", "Cannot read psys smoke"},
      {"damaged", true, SamplePsys().Write().substr(0, 100), "Damaged psys smoke"},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    cResourceParticle resource("smoke", cResourceDescriptor());
    if (test.hasData) resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(test.bytes)));
    cDebugCapture capture;
    EXPECT_TRUE(resource.Load());
    EXPECT_EQ(resource.GetDescription(), nullptr);
    EXPECT_NE(capture.Text().find(std::string("source\\directx\\particle\\cResourceParticle(0): Error: ") + test.log),
              std::string::npos)
        << capture.Text();
  }
}

// Register makes the resource findable by name. Assigning by name raises RefCount to 1, and
// assigning an unknown name empties the reference and drops it back to 0. After Unregister the
// name no longer resolves.
TEST(ParticleDescriptionTest, ReferencesFindTheResourceByName) {
  cResourceParticle resource("smoke", cResourceDescriptor());
  resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(SamplePsys().Write())));
  resource.Register();
  {
    cParticleRef reference;
    AssignParticleByName(reference, "smoke");
    ASSERT_EQ(reference.Get(), &resource);
    EXPECT_EQ(resource.RefCount(), 1);
    EXPECT_NE(reference->GetDescription(), nullptr);
    AssignParticleByName(reference, "fire");
    EXPECT_FALSE(reference);
    EXPECT_EQ(resource.RefCount(), 0);
  }
  EXPECT_EQ(FindParticleResource(""), nullptr);
  resource.Unregister();
  EXPECT_EQ(FindParticleResource("smoke"), nullptr);
}
