/*
 * Tests cResourceSound resources. The decoder is chosen by the file's content, not its extension.
 * The sound reports its length in seconds, and a sound defined only by a list gets no decoder.
 * Only entries below kStreamedSize are compressed when packing. A stored entry is decoded in
 * place, without a copy. Each test registers the sound kind first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceManager.h"
#include "source/sound/cOggFormatReader.h"
#include "source/sound/cResourceSound.h"
#include "source/sound/cWavFormatReader.h"
#include "sources/win32/FileFunctions.h"
#include "support/SoundFixtures.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

// The resource of an archive entry, with a memory stream standing in for the entry's window.
std::unique_ptr<cResourceSound> MakeEntryResource(const std::string& bytes, cMemoryStream*& entry) {
  // The entry pointer is handed back so a test can change the bytes after the resource loads.
  cResourceDescriptor descriptor;
  entry = new cMemoryStream;
  entry->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  descriptor.SetStream(entry);
  return std::make_unique<cResourceSound>("entry", descriptor);
}

std::string WaveOf(const std::string& data) {
  cWaveLayout layout;
  layout.data = data;
  return MakeWave(layout);
}

}  // namespace

// A wave or ogg file gets the matching decoder whatever its extension, while VAG data and a
// missing file get none. After the handle is emptied, the last release unloads the sound and its
// decoder is gone.
TEST(ResourceSoundTest, SoundFilesAreRecognisedByContent) {
  cResourceSound::RegisterKind();
  enum Decoded { kNone, kWave, kOgg };
  struct Case {
    const char* name;
    const char* extension;
    std::string bytes;
    Decoded decoded;
  };
  const Case cases[] = {
      {"plain", "wav", WaveOf(std::string(400, '\1')), kWave},
      {"oggnamedwav", "wav", EncodeOgg(MakeTone(1, 22050, 0.2), 1, 22050), kOgg},
      {"wavenamedogg", "ogg", WaveOf(std::string(400, '\1')), kWave},
      {"vagdata", "vag", "VAGp" + std::string(60, '\0'), kNone},
      {"missing", "wav", "", kNone},
  };
  cTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) cTempFolder::WriteFile(std::string(c.name) + "." + c.extension, c.bytes);
    std::unique_ptr<cResource> resource = MakeFileResource(c.name, c.extension);
    ASSERT_STREQ(resource->KindName(), "sound");
    cSoundResourceRef handle;
    AssignSoundByName(handle, c.name);
    ASSERT_EQ(handle.Get(), resource.get());
    cSoundDecoder* decoder = handle->Decoder();
    EXPECT_EQ(decoder != nullptr, c.decoded != kNone);
    EXPECT_EQ(dynamic_cast<cWavFormatReader*>(decoder) != nullptr, c.decoded == kWave);
    EXPECT_EQ(dynamic_cast<cOggFormatReader*>(decoder) != nullptr, c.decoded == kOgg);
    handle.Assign("");
    EXPECT_EQ(static_cast<cResourceSound&>(*resource).Decoder(), nullptr) << "the last release unloads";
    resource->Unregister();
  }
}

TEST(ResourceSoundTest, GivesItsLengthInSeconds) {
  cResourceSound::RegisterKind();
  cTempFolder folder;
  // 4 × 44100 / 2 = 88200 bytes must last 0.5 s, which holds for 4 bytes per frame at 44100 frames
  // per second.
  cTempFolder::WriteFile("half.wav", WaveOf(std::string(4 * 44100 / 2, '\1')));
  std::unique_ptr<cResource> resource = MakeFileResource("half", "wav");
  cSoundResourceRef handle;
  AssignSoundByCString("half", handle);
  ASSERT_TRUE(handle);
  EXPECT_FLOAT_EQ(handle->Length(), 0.5f);
  handle.Assign("");
  resource->Unregister();
}

TEST(ResourceSoundTest, AListDefinedSoundNeverGetsADecoder) {
  cResourceSound::RegisterKind();
  cTempFolder folder;
  cTempFolder::WriteFile("sounds.resource", "<list><resource name=\"listed\" type=\"sound\"/></list>");
  std::vector<std::unique_ptr<cResource>> made;
  GetResourceManager()->LoadList("sounds.resource", made);
  ASSERT_EQ(made.size(), 1u);
  auto& sound = static_cast<cResourceSound&>(*made[0]);
  EXPECT_EQ(sound.AddRef(), 1);
  EXPECT_EQ(sound.Decoder(), nullptr);
  sound.Release();
}

TEST(ResourceSoundTest, OnlyEntriesBelow500000BytesAreCompressedWhenPacking) {
  // 499999 bytes is compressed and 500000 is not, so the comparison against the limit is strict.
  for (uint32_t size : {499999u, 500000u}) {
    cMemoryStream* entry = nullptr;
    std::unique_ptr<cResourceSound> sound = MakeEntryResource(std::string(size, '\0'), entry);
    EXPECT_EQ(sound->CompressWhenPacking(), size < cResourceSound::kStreamedSize) << size;
  }
}

// 500000 data bytes reach kStreamedSize. A change at offset 44, where the data starts, must show
// in what the decoder reads, so it reads the entry itself.
TEST(ResourceSoundTest, AStoredEntryIsStreamedWithoutACopy) {
  cResourceSound::RegisterKind();
  const std::string data(500000, '\1');
  cMemoryStream* entry = nullptr;
  std::unique_ptr<cResourceSound> sound = MakeEntryResource(WaveOf(data), entry);
  ASSERT_TRUE(sound->Load());
  // Bytes changed in the entry after loading are what the decoder reads.
  entry->Data()[44] = 'x';
  cSoundCursor cursor;
  sound->Decoder()->Rewind(cursor);
  std::string bytes(4, '\0');
  EXPECT_EQ(sound->Decoder()->Read(cursor, bytes.data(), 4), 4u);
  EXPECT_EQ(bytes, "x\1\1\1");
  sound->Unload();
}
