#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "source/Archiver/cArchiver.h"
#include "source/core/StreamFunctions.h"
#include "source/resource/cResourceManager.h"
#include "source/resource/cResourceSource.h"
#include "source/resource/cResourceXml.h"
#include "sources/CommandLine.h"
#include "sources/ResourcePacking.h"
#include "support/ByteFixtures.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The sources start-up opens before the command line is read, removed again at the end with any
// the test added.
class cStartUpSources {
 public:
  explicit cStartUpSources(std::vector<std::string> extra = {}) : mPaths(std::move(extra)) {
    for (const char* path : {"data", "localization", "splash"}) {
      GetResourceManager()->AddSource(path);
      mPaths.push_back(path);
    }
  }
  ~cStartUpSources() {
    for (const std::string& path : mPaths) GetResourceManager()->RemoveSource(path);
    ByteSwapOnWrite = false;
  }
  cStartUpSources(const cStartUpSources&) = delete;
  cStartUpSources& operator=(const cStartUpSources&) = delete;

 private:
  std::vector<std::string> mPaths;
};

// The root name of the xml document registered under the name, or "(none)".
std::string RootOf(const std::string& name) {
  cXmlResourceRef document;
  AssignXmlByCString(name.c_str(), document);
  return document ? std::string(document->Root().Name()) : "(none)";
}

struct cEntry {
  std::string method;
  std::string bytes;
};

// The entries of the archive file by "kind:name", with their method and restored bytes.
std::map<std::string, cEntry> ArchiveEntries(const std::string& path) {
  std::map<std::string, cEntry> entries;
  cResourceSource archive(path);
  for (const std::unique_ptr<cResource>& resource : archive.Resources()) {
    cMemoryStream data;
    resource->Descriptor().GetData(data);
    entries[KindAndName(*resource)] = {resource->Descriptor().method, BytesOf(data)};
  }
  return entries;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
  return files;
}

// A small data tree with every kind of folder the packing mode meets; the texts compress well.
const std::map<std::string, std::string> kTree = {
    {"data/a.xml", "<a>" + std::string(200, 'a') + "</a>"},
    {"data/sub/b.txt", std::string(300, 'b')},
    {"localization/t.xml", "<base/>"},
    {"localization.test/t.xml", "<test/>"},
    {"dataAudio_demo/s.txt", std::string(300, 's')},
    {"splash/logo.txt", "logo"},
    {"other/o.txt", "o"},
};

}  // namespace

// "-loc NAME" pairs add their sources in order, so the later one wins a name; a "-loc" without a
// name adds nothing, not even the folder "localization." that such a name would make; a start-up
// record without a command line adds nothing either.
TEST(CommandLineTest, LocPairsAddLocalisationSourcesInOrder) {
  const struct {
    const char* commandLine;
    const char* expected;
  } cases[] = {
      {"", "base"},
      {nullptr, "base"},
      {"-loc de", "de"},
      {"-loc de -loc fr", "fr"},
      {"-loc fr -loc de", "de"},
      {"-loc de -loc", "de"},
      {"-loc", "base"},
      {"-lang fr", "base"},
  };
  cTempFolder folder;
  WriteTree({{"localization/t.xml", "<base/>"},
             {"localization.de/t.xml", "<de/>"},
             {"localization.fr/t.xml", "<fr/>"},
             {"localization./t.xml", "<dot/>"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    cStartUpSources sources({"localization.de", "localization.fr", "localization."});
    int exitCode = -1;
    EXPECT_TRUE(HandleCommandLine(c.commandLine, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(RootOf("t"), c.expected);
  }
}

// The first word not beginning with "-" names the output folder, wherever "-pack" stands; the name
// after "-loc" is a language, not a folder.
TEST(CommandLineTest, PackingOutputFolderIsTheFirstPlainWord) {
  const struct {
    std::vector<std::string> words;
    const char* folder;
  } cases[] = {
      {{"-pack"}, "../data"},
      {{"-pack", "out"}, "out"},
      {{"out", "-pack"}, "out"},
      {{"-pack", "-no_compress", "x y", "z"}, "x y"},
      {{"-pack", "-loc", "de"}, "../data"},
      {{"-loc", "de", "-pack", "out"}, "out"},
      {{"-pack", "-loc"}, "../data"},
  };
  for (const auto& c : cases) EXPECT_EQ(PackingOutputFolder(c.words), c.folder) << ::testing::PrintToString(c.words);
}

// "-pack" is found inside any word. The mode writes "data" and one archive per "localization*"
// and "dataAudio*" folder, nothing for "splash" or other folders, and ends the run with exit code 0.
TEST(CommandLineTest, PackInsideAWordPacksTheDataFolders) {
  cTempFolder folder;
  WriteTree(kTree);
  WriteTree({{"localization.de/t.xml", "<de/>"}});
  cStartUpSources sources({"localization.de"});
  int exitCode = -1;
  EXPECT_FALSE(HandleCommandLine("my-packs -loc de", exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(FilesIn("my-packs"), (std::set<std::string>{"data", "dataAudio_demo", "localization",
                                                          "localization.de", "localization.test"}));
  EXPECT_FALSE(fs::exists("de")) << "the name after -loc is no output folder";
  EXPECT_EQ(ArchiveEntries("my-packs/localization.de").at("xml:t").bytes, "<de/>");
  EXPECT_EQ(cTempFolder::ReadFile("my-packs/data").substr(0, 4), "RDFZ");
}

// Each archive holds its folder's resources with their bytes; the default mode compresses them,
// "-no_compress" stores them, and audio folders are stored in every mode.
TEST(CommandLineTest, PackModesChooseTheMethodAndAudioIsAlwaysStored) {
  const struct {
    const char* commandLine;
    const char* method;
  } cases[] = {{"-pack out", "Zlib"}, {"-pack -no_compress out", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    cTempFolder folder;
    WriteTree(kTree);
    cStartUpSources sources;
    int exitCode = -1;
    ASSERT_FALSE(HandleCommandLine(c.commandLine, exitCode));
    EXPECT_EQ(exitCode, 0);
    const std::map<std::string, cEntry> data = ArchiveEntries("out/data");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data.at("xml:a").method, c.method);
    EXPECT_EQ(data.at("xml:a").bytes, kTree.at("data/a.xml"));
    EXPECT_EQ(data.at("data:b").bytes, kTree.at("data/sub/b.txt"));
    EXPECT_EQ(ArchiveEntries("out/localization.test").at("xml:t").bytes, "<test/>");
    EXPECT_EQ(ArchiveEntries("out/localization").at("xml:t").bytes, "<base/>");
    const cEntry audio = ArchiveEntries("out/dataAudio_demo").at("data:s");
    EXPECT_EQ(audio.method, "");
    EXPECT_EQ(audio.bytes, kTree.at("dataAudio_demo/s.txt"));
  }
}

// "-reorder" swaps every integer the writer stores but not the magic.
TEST(CommandLineTest, ReorderSwapsTheArchiveIntegers) {
  cTempFolder folder;
  WriteTree(kTree);
  cStartUpSources sources;
  int exitCode = -1;
  ASSERT_FALSE(HandleCommandLine("-pack -no_compress plain", exitCode));
  ASSERT_FALSE(HandleCommandLine("-pack -no_compress -reorder swapped", exitCode));
  EXPECT_EQ(exitCode, 0);
  const std::string plain = cTempFolder::ReadFile("plain/data");
  const std::string swapped = cTempFolder::ReadFile("swapped/data");
  ASSERT_EQ(plain.size(), swapped.size());
  EXPECT_EQ(swapped.substr(0, 4), "RDFZ");
  const uint32_t headerSize = ReadLittleEndian(plain, 8);
  EXPECT_EQ(ReadLittleEndian(swapped, 8), __builtin_bswap32(headerSize));
  EXPECT_EQ(ReadLittleEndian(swapped, 12 + headerSize), __builtin_bswap32(2)) << "the entry count";
}

// A failed archive is logged by name, the file it would replace stays as it was, the other
// archives are still written, and the run ends with a non-zero exit code. Permissions do not stop
// root, so something else stands where a file or folder must go: a folder at the archive's own
// place (the rename fails) or at the temporary file's (no archive is written), or a file with the
// output folder's name (nothing is packed).
TEST(CommandLineTest, WhatCannotBeWrittenFailsTheRunAndKeepsTheOldFiles) {
  const struct {
    const char* name;
    std::map<std::string, std::string> files;
    std::set<std::string> written;
    std::string logged;
  } cases[] = {
      {"a folder in the archive's place",
       {{"out/localization/keep.txt", "x"}, {"out/data", "the old archive"}},
       {"data", "localization.test", "dataAudio_demo"},
       "Error: Could not save out\\localization"},
      {"a folder in the temporary file's place",
       {{"out/temp_file/keep.txt", "x"}, {"out/data", "the old archive"}},
       {},
       "Error: Could not save out\\data"},
      {"a file in the output folder's place", {{"out", "a file"}}, {}, "Error: Could not make the output folder out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cTempFolder folder;
    WriteTree(kTree);
    WriteTree(c.files);
    cStartUpSources sources;
    cDebugCapture log;
    int exitCode = 0;
    EXPECT_FALSE(HandleCommandLine("-pack out", exitCode));
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    for (const char* archive : {"data", "localization", "localization.test", "dataAudio_demo"}) {
      const std::string path = std::string("out/") + archive;
      if (c.written.count(archive) != 0) {
        EXPECT_EQ(cTempFolder::ReadFile(path).substr(0, 4), "RDFZ") << archive;
      } else if (c.files.count(path) != 0) {
        EXPECT_EQ(cTempFolder::ReadFile(path), c.files.at(path)) << archive;
      } else {
        EXPECT_FALSE(fs::is_regular_file(path)) << archive;
      }
    }
    if (c.files.count("out") != 0) {
      EXPECT_EQ(cTempFolder::ReadFile("out"), "a file");
    }
  }
}
