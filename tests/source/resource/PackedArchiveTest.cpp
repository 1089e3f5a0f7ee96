/*
 * Packs temporary folders into archives, reads them back through cResourceSource, and checks the
 * bytes the writer lays out and how the reader copes with damage. An archive holds the magic
 * "RDFZ", the header's method name, the header size and a header of three string lists (methods,
 * kinds, names), then an entry count, one 20-byte entry per resource giving its block's offset,
 * size and list indexes, and the blocks themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "source/Archiver/cArchiver.h"
#include "source/Archiver/cZlibArchiver.h"
#include "source/core/cFileStream.h"
#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceSource.h"
#include "source/sound/cResourceSound.h"
#include "sources/win32/cWin32File.h"
#include "support/ByteFixtures.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"

namespace {

// A string list as the header stores it: a little-endian count, then each string through
// StringBytes.
std::string ListBytes(const std::vector<std::string>& list) {
  std::string bytes = LittleEndian(static_cast<uint32_t>(list.size()));
  for (const std::string& text : list) bytes += StringBytes(text);
  return bytes;
}

// Packs a folder in memory with the given mode; a failed write fails the test, but its bytes are
// still returned.
std::string Pack(const std::string& path, int mode) {
  cResourceSource source(path);
  cMemoryStream archive;
  EXPECT_TRUE(source.WriteArchive(archive, mode));
  return BytesOf(archive);
}

std::string DataOf(cResource& resource) {
  cMemoryStream data;
  return resource.Descriptor().GetData(data) ? BytesOf(data) : "(failed)";
}

// Where the entry table starts: after the magic, the header's method name and the stored header.
size_t TableOffset(const std::string& archive) {
  // The method name is a 4-byte length at offset 4 followed by its text, then the header size; for
  // "Zlib" the length is 4, the size sits at 12 and the table starts at 16 plus the header size.
  const size_t methodLength = ReadLittleEndian(archive, 4);
  return 12 + methodLength + ReadLittleEndian(archive, 8 + methodLength);
}

// A resource that packs as a run of zero bytes of its size.
class cZeroRunResource : public cResourceKind<cZeroRunResource> {
 public:
  // The empty descriptor gives it no file; Load and Unload do nothing, and WriteData only sets the
  // output's size.
  cZeroRunResource(const std::string& name, uint32_t size) : cResourceKind(name, cResourceDescriptor()), mSize(size) {}
  bool Load() override { return true; }
  bool Unload() override { return true; }
  void WriteData(cStream& output) override { output.SetSize(mSize); }
  const char* KindName() const override { return "zero_run"; }

 private:
  uint32_t mSize;
};

// The "Zlib" method with a smaller size limit, for the lifetime of the object.
class cZlibLimitScope {
 public:
  // The tests rely on the new archiver replacing the default one under its method name; the
  // destructor registers a default-built one again so later tests see the usual limit.
  explicit cZlibLimitScope(uint32_t limit) { GetArchiver()->Register(new cZlibArchiver(limit)); }
  ~cZlibLimitScope() { GetArchiver()->Register(new cZlibArchiver); }
  cZlibLimitScope(const cZlibLimitScope&) = delete;
  cZlibLimitScope& operator=(const cZlibLimitScope&) = delete;
};

// An output that keeps no bytes and reports every position 2 GiB - 256 bytes further on, as
// if the archive had already grown that large.
class cFarOutputStream : public cStream {
 public:
  static constexpr uint32_t kBias = 0x7FFFFF00;

  uint32_t Size() override { return mSize; }
  bool SetSize(uint32_t size) override {
    mSize = size;
    mPosition = std::min(mPosition, size);
    return true;
  }
  uint32_t Read(void*, uint32_t) override { return 0; }
  uint32_t Write(const void*, uint32_t count) override {
    mPosition += count;
    mSize = std::max(mSize, mPosition);
    return count;
  }
  // Only Seek's result carries the bias; Size and Write keep true counts, so a writer that takes
  // positions from Seek sees offsets near 2 GiB.
  uint32_t Seek(int32_t offset, int origin) override {
    mPosition = ClampedSeek(mPosition, mSize, offset, origin);
    return kBias + mPosition;
  }

 private:
  uint32_t mSize = 0;
  uint32_t mPosition = 0;
};

}  // namespace

TEST(PackedArchiveTest, WriterLaysOutHeaderTableAndBlocks) {
  cResourceSound::RegisterKind();
  struct cEntry {
    uint32_t kind;
    uint32_t name;
    std::string bytes;
  };
  struct cCase {
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<std::string> kinds;
    std::vector<std::string> names;
    std::vector<cEntry> entries;
  };
  const std::string sound = RandomBytes(1000);
  // In these cases the kind and name lists follow the order in which the entries use them; in the
  // second case name 0 serves both kinds, and in the third the only file lies under .svn, so every
  // list and the table are empty.
  const cCase cases[] = {
      {"subfolder first",
       {{"data/a.xml", "<a/>"}, {"data/sub/b.wav", sound}},
       {"sound", "xml"},
       {"b", "a"},
       {{0, 0, sound}, {1, 1, "<a/>"}}},
      {"one name of two kinds shares its string",
       {{"data/a.xml", "<a/>"}, {"data/a.wav", sound}},
       {"sound", "xml"},
       {"a"},
       {{0, 0, sound}, {1, 0, "<a/>"}}},
      {"no entries", {{"data/.svn/a.xml", "<a/>"}}, {}, {}, {}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    WriteTree(c.files);
    // The header's method list puts the empty name, used for stored blocks, before "Zlib", so
    // method index 1 in each entry means Zlib.
    const std::string header = ZlibBlob(ListBytes({"", "Zlib"}) + ListBytes(c.kinds) + ListBytes(c.names));
    std::string expected = "RDFZ" + StringBytes("Zlib") + LittleEndian(static_cast<uint32_t>(header.size())) + header +
                           LittleEndian(static_cast<uint32_t>(c.entries.size()));
    std::string blocks;
    // The first block follows the count and the 20-byte entries, so two entries put it 40 bytes
    // past the count; each later block starts where the one before ended.
    uint32_t offset = static_cast<uint32_t>(expected.size() + 20 * c.entries.size());
    for (const cEntry& entry : c.entries) {
      const std::string block = ZlibBlob(entry.bytes);
      const auto size = static_cast<uint32_t>(block.size());
      for (uint32_t value : {offset, size, entry.kind, entry.name, 1u}) expected += LittleEndian(value);
      blocks += block;
      offset += size;
    }
    EXPECT_EQ(Pack("data", cArchiver::kDefaultMethod), expected + blocks);
  }
}

TEST(PackedArchiveTest, EveryModeRoundTripsThroughTheManager) {
  cResourceSound::RegisterKind();
  cTempFolder folder;
  const std::map<std::string, std::string> files = {
      {"data/a.xml", "<a x=\"1\"/>"},
      {"data/sub/noise.wav", RandomBytes(3000)},
      {"data/repeated.bin", std::string(20000, 'c')},
      {"data/Empty", ""},
  };
  WriteTree(files);
  // Names lose their folder and extension and are lowercased, so data/Empty becomes data:empty,
  // and .bin falls back to the data kind.
  const std::map<std::string, std::string> expectedBytes = {
      {"xml:a", files.at("data/a.xml")},
      {"sound:noise", files.at("data/sub/noise.wav")},
      {"data:repeated", files.at("data/repeated.bin")},
      {"data:empty", ""},
  };
  struct cCase {
    int mode;
    std::map<std::string, std::string> methods;
  };
  // kSmallestResult compresses only the 20000 repeated bytes; the random sound, the short XML and
  // the empty file stay stored, which the empty method name shows.
  const cCase cases[] = {
      {cArchiver::kDefaultMethod, {{"xml:a", "Zlib"}, {"sound:noise", "Zlib"}, {"data:repeated", "Zlib"}, {"data:empty", "Zlib"}}},
      {cArchiver::kSmallestResult, {{"xml:a", ""}, {"sound:noise", ""}, {"data:repeated", "Zlib"}, {"data:empty", ""}}},
      {cArchiver::kStored, {{"xml:a", ""}, {"sound:noise", ""}, {"data:repeated", ""}, {"data:empty", ""}}},
  };
  GetResourceManager()->AddSource("data");
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.mode);
    {
      // The stream lives in its own block so it is destroyed before the archive is opened.
      cFileStream output("packed.dat", cWin32File::kCreateAlways, cWin32File::kAccessRead | cWin32File::kAccessWrite, 0);
      EXPECT_TRUE(GetResourceManager()->PackSource("data", output, c.mode));
    }
    cResourceSource archive("packed.dat");
    std::map<std::string, std::string> bytes;
    std::map<std::string, std::string> methods;
    for (const auto& resource : archive.Resources()) {
      EXPECT_TRUE(resource->Descriptor().path.empty());
      bytes[KindAndName(*resource)] = DataOf(*resource);
      methods[KindAndName(*resource)] = resource->Descriptor().method;
    }
    EXPECT_EQ(bytes, expectedBytes);
    EXPECT_EQ(methods, c.methods);
  }
  GetResourceManager()->RemoveSource("data");
  cMemoryStream unused;
  // Once the source is removed, PackSource is expected to fail for that path.
  EXPECT_FALSE(GetResourceManager()->PackSource("data", unused, cArchiver::kStored));
}

// Sounds of 500000 bytes or more are stored under the default method and even under
// kSmallestResult, though zero bytes compress well; 499999 bytes are still compressed.
TEST(PackedArchiveTest, SoundsFromTheStreamingSizeOnAreStored) {
  cResourceSound::RegisterKind();
  struct cCase {
    uint32_t size;
    int mode;
    const char* method;
  };
  const cCase cases[] = {
      {499999, cArchiver::kDefaultMethod, "Zlib"},
      {500000, cArchiver::kDefaultMethod, ""},
      {500000, cArchiver::kSmallestResult, ""},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.size);
    cTempFolder folder;
    WriteTree({{"data/quiet.wav", std::string(c.size, '\0')}});
    cTempFolder::WriteFile("packed.dat", Pack("data", c.mode));
    cResourceSource archive("packed.dat");
    ASSERT_EQ(archive.Resources().size(), 1u);
    EXPECT_EQ(archive.Resources()[0]->Descriptor().method, c.method);
  }
}

TEST(PackedArchiveTest, ResourcesPastTheZlibLimitAreStoredAndReadBack) {
  cTempFolder folder;
  const std::map<std::string, std::string> files = {
      {"data/fits.bin", std::string(100, 'f')},
      {"data/passes.bin", std::string(101, 'p')},
  };
  WriteTree(files);
  // With a limit of 100, the 100-byte file still compresses while the 101-byte one is refused,
  // logged and stored, in both modes that would otherwise compress it.
  const cZlibLimitScope limit(100);
  for (int mode : {cArchiver::kDefaultMethod, cArchiver::kSmallestResult}) {
    SCOPED_TRACE(mode);
    cDebugCapture debugger;
    cTempFolder::WriteFile("packed.dat", Pack("data", mode));
    EXPECT_NE(debugger.Text().find("Error: zlib compression refused: 101 bytes"), std::string::npos)
        << debugger.Text();
    cResourceSource archive("packed.dat");
    std::map<std::string, std::string> methods;
    std::map<std::string, std::string> bytes;
    for (const auto& resource : archive.Resources()) {
      methods[resource->Name()] = resource->Descriptor().method;
      bytes["data/" + resource->Name() + ".bin"] = DataOf(*resource);
    }
    EXPECT_EQ(methods, (std::map<std::string, std::string>{{"fits", "Zlib"}, {"passes", ""}}));
    EXPECT_EQ(bytes, files);
  }
}

// Under cByteSwapScope the magic keeps its order while numbers are swapped; stored mode writes an
// empty header method name, whose length reads 0 either way, so the header size is at 8 and the
// entry count, 2 swapped, follows the header.
TEST(PackedArchiveTest, ByteSwappedArchiveKeepsItsMagic) {
  cTempFolder folder;
  WriteTree({{"data/a.xml", "<a/>"}, {"data/b.xml", "<b/>"}});
  std::string archive;
  {
    cByteSwapScope swap;
    archive = Pack("data", cArchiver::kStored);
  }
  EXPECT_EQ(archive.substr(0, 4), "RDFZ");
  EXPECT_EQ(ReadLittleEndian(archive, 4), 0u);
  const uint32_t headerSize = __builtin_bswap32(ReadLittleEndian(archive, 8));
  EXPECT_EQ(ReadLittleEndian(archive, 12 + headerSize), __builtin_bswap32(2));
}

// Damage to the magic, header or table loses every entry; damage inside one entry loses only that
// entry and logs its number.
TEST(PackedArchiveTest, DamagedArchivesLoseOnlyWhatIsDamaged) {
  cTempFolder folder;
  WriteTree({{"data/a.xml", "<a/>"}, {"data/b.xml", "<b/>"}});
  const std::string valid = Pack("data", cArchiver::kDefaultMethod);
  // The count is at table, entry 0 at table + 4 and entry 1 at table + 24, each entry holding
  // offset, size, kind, name and method at +0, +4, +8, +12 and +16.
  const size_t table = TableOffset(valid);
  const auto setField = [](std::string& bytes, size_t at, uint32_t value) { bytes.replace(at, 4, LittleEndian(value)); };
  using cMutation = std::function<void(std::string&)>;
  struct cCase {
    const char* name;
    cMutation damage;
    std::vector<std::string> names;
    const char* log;
  };
  // Two XML files give one kind, two names and two methods, so kind 1, name 2 and method 2 are out
  // of range; bytes[11] is the last letter of "Zlib", and table + 30 ends inside entry 1.
  const cCase cases[] = {
      {"valid", [](std::string&) {}, {"a", "b"}, ""},
      {"wrong magic", [](std::string& bytes) { bytes[3] = 'X'; }, {}, "is not a packed archive"},
      {"shorter than the magic", [](std::string& bytes) { bytes.resize(3); }, {}, "is not a packed archive"},
      {"unknown header method", [](std::string& bytes) { bytes[11] = 'x'; }, {}, "archiver method not found "},
      {"header size beyond the file", [&](std::string& bytes) { setField(bytes, 12, 0x7FFFFFF0); }, {},
       "the header is cut short"},
      {"header does not inflate", [&](std::string& bytes) { bytes[table - 3] ^= 0x55; }, {},
       "the header cannot be restored"},
      {"entry count beyond the file", [&](std::string& bytes) { setField(bytes, table, 0x10000000); }, {},
       "the entry table is cut short"},
      {"cut inside the table", [&](std::string& bytes) { bytes.resize(table + 30); }, {},
       "the entry table is cut short"},
      {"kind index outside its list", [&](std::string& bytes) { setField(bytes, table + 4 + 8, 1); }, {"b"},
       "entry 0 is skipped"},
      {"name index outside its list", [&](std::string& bytes) { setField(bytes, table + 24 + 12, 2); }, {"a"},
       "entry 1 is skipped"},
      {"method index outside its list", [&](std::string& bytes) { setField(bytes, table + 4 + 16, 2); }, {"b"},
       "entry 0 is skipped"},
      {"offset beyond the file", [&](std::string& bytes) { setField(bytes, table + 4, 0xFFFFFFF0); }, {"b"},
       "entry 0 is skipped"},
      {"size beyond the file", [&](std::string& bytes) { setField(bytes, table + 24 + 4, 0xFFFFFFFF); }, {"a"},
       "entry 1 is skipped"},
      {"last block cut short", [](std::string& bytes) { bytes.pop_back(); }, {"a"}, "entry 1 is skipped"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = valid;
    c.damage(damaged);
    cTempFolder::WriteFile("damaged.dat", damaged);
    cDebugCapture debugger;
    cResourceSource archive("damaged.dat");
    std::vector<std::string> names;
    for (const auto& resource : archive.Resources()) names.push_back(resource->Name());
    EXPECT_EQ(names, c.names);
    if (*c.log == '\0') {
      EXPECT_EQ(debugger.Text(), "");
    } else {
      EXPECT_NE(debugger.Text().find(c.log), std::string::npos) << debugger.Text();
    }
  }
}

// A byte flipped near the end lands in the only compressed block: the table still reads, so the
// entry is listed, and the failure appears only when its data is read.
TEST(PackedArchiveTest, DamagedEntryDataFailsToLoad) {
  cTempFolder folder;
  WriteTree({{"data/a.xml", "<a/>"}});
  std::string archive = Pack("data", cArchiver::kDefaultMethod);
  archive[archive.size() - 6] ^= 0x55;
  cTempFolder::WriteFile("damaged.dat", archive);
  cResourceSource source("damaged.dat");
  ASSERT_EQ(source.Resources().size(), 1u);
  cDebugCapture debugger;
  EXPECT_EQ(DataOf(*source.Resources()[0]), "(failed)");
  EXPECT_NE(debugger.Text().find("zlib uncompression failed"), std::string::npos);
}

// The output starts 256 bytes short of 2 GiB; the writer is expected to fail at the 200-byte
// "passes" block, name it in the log and leave the output at zero bytes.
TEST(PackedArchiveTest, ArchivePassing2GiBIsRefused) {
  cResourceSource source("no_such_source");
  source.Add(std::make_unique<cZeroRunResource>("fits", 100));
  source.Add(std::make_unique<cZeroRunResource>("passes", 200));
  cFarOutputStream output;
  cDebugCapture debugger;
  EXPECT_FALSE(source.WriteArchive(output, cArchiver::kStored));
  EXPECT_EQ(output.Size(), 0u);
  EXPECT_NE(debugger.Text().find("The archive would pass 2 GiB at the resource passes"), std::string::npos)
      << debugger.Text();
}

// Eight threads read their own 50000-byte entries twenty times each, in stored and compressed
// modes; each thread writes only its own slot of mismatches, so no counter is shared.
TEST(PackedArchiveThreadTest, EntriesReadTogetherGetTheirOwnBytes) {
  cTempFolder folder;
  std::map<std::string, std::string> files;
  for (char name = 'a'; name <= 'h'; ++name) files["data/" + std::string(1, name) + ".bin"] = std::string(50000, name);
  WriteTree(files);
  for (int mode : {cArchiver::kStored, cArchiver::kDefaultMethod}) {
    SCOPED_TRACE(mode);
    cTempFolder::WriteFile("packed.dat", Pack("data", mode));
    cResourceSource archive("packed.dat");
    ASSERT_EQ(archive.Resources().size(), files.size());
    std::vector<int> mismatches(archive.Resources().size(), 0);
    std::vector<std::thread> readers;
    for (size_t i = 0; i < archive.Resources().size(); ++i) {
      readers.emplace_back([&, i] {
        cResource& resource = *archive.Resources()[i];
        for (int round = 0; round < 20; ++round) {
          if (DataOf(resource) != std::string(50000, resource.Name()[0])) ++mismatches[i];
        }
      });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(mismatches, std::vector<int>(files.size(), 0));
  }
}
