#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "source/core/StreamFunctions.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/font/cResourceFont.h"
#include "source/resource/cResourceManager.h"
#include "source/resource/cResourceSource.h"
#include "sources/ResourcePacking.h"
#include "sources/win32/FileFunctions.h"
#include "support/ByteFixtures.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"
#include "support/cHeadlessGame.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, cResource*> ByKindAndName(const cResourceSource& source) {
  std::map<std::string, cResource*> resources;
  for (const std::unique_ptr<cResource>& resource : source.Resources()) resources[KindAndName(*resource)] = resource.get();
  return resources;
}

std::string StoredBytes(cResource& resource) {
  cMemoryStream data;
  return resource.Descriptor().GetData(data) ? BytesOf(data) : "(no data)";
}

// The bytes packing takes from a resource: a list-defined one in its kind's written form, loaded.
std::string WrittenForm(cResource& resource) {
  resource.AddRef();
  cMemoryStream data;
  resource.WriteData(data);
  ReleaseResource(&resource);
  return BytesOf(data);
}

// A font's glyph table is a hash map, so its written form may list the glyphs in another order;
// fonts are compared by what they hold.
bool SameFont(cResource& a, cResource& b) {
  auto& first = static_cast<cResourceFont&>(a);
  auto& second = static_cast<cResourceFont&>(b);
  first.AddRef();
  second.AddRef();
  const bool same = first.GetTextureNames() == second.GetTextureNames() && first.GetGlyphs() == second.GetGlyphs() &&
                    first.GetHeight() == second.GetHeight() && first.GetSpace() == second.GetSpace() &&
                    first.GetScale() == second.GetScale() && first.IsUpper() == second.IsUpper();
  ReleaseResource(&first);
  ReleaseResource(&second);
  return same;
}

// The archive holds the folder's resources by name and kind: a file's bytes as they are, a
// list-defined resource in its written form, which loads back to the same content. Returns the
// methods the entries use.
std::set<std::string> ExpectSameResources(const std::string& folder, const std::string& archivePath) {
  const cResourceSource loose(folder);
  const cResourceSource archive(archivePath);
  const std::map<std::string, cResource*> expected = ByKindAndName(loose);
  const std::map<std::string, cResource*> packed = ByKindAndName(archive);
  std::set<std::string> expectedNames, packedNames, methods;
  for (const auto& [name, resource] : expected) expectedNames.insert(name);
  for (const auto& [name, resource] : packed) packedNames.insert(name);
  EXPECT_EQ(packedNames, expectedNames);
  EXPECT_FALSE(expected.empty());
  for (const auto& [name, resource] : expected) {
    const auto entry = packed.find(name);
    if (entry == packed.end()) continue;
    methods.insert(entry->second->Descriptor().method);
    if (!resource->Descriptor().fromList) {
      EXPECT_TRUE(StoredBytes(*entry->second) == StoredBytes(*resource)) << name;
    } else if (std::string(resource->KindName()) == "font") {
      EXPECT_TRUE(SameFont(*resource, *entry->second)) << name;
    } else {
      EXPECT_TRUE(WrittenForm(*entry->second) == WrittenForm(*resource)) << name;
    }
  }
  return methods;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
  return files;
}

}  // namespace

// Packing the demo data as the game does after start-up writes one archive for "data", each
// localisation folder and the audio folder (not "splash"), each holding what its folder holds;
// zlib compresses what its kind allows, except in the audio archive, and "no compress" stores all.
TEST(ResourcePackingGlTest, DemoArchivesHoldWhatTheirFoldersHold) {
  cHeadlessGame game;
  cTempFolder output;
  ASSERT_TRUE(PushDirectory(DEMO_DATA_DIR));
  for (const char* source : {"data", "localization", "splash"}) GetResourceManager()->AddSource(source);
  for (const bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compressed" : "stored");
    const std::string out = output.Path() + (compress ? "/zlib" : "/stored");
    EXPECT_TRUE(PackResources(out, compress, false));
    EXPECT_EQ(FilesIn(out), (std::set<std::string>{"data", "dataAudio_demo", "localization", "localization.test"}));
    for (const char* folder : {"data", "localization", "localization.test", "dataAudio_demo"}) {
      SCOPED_TRACE(folder);
      const std::set<std::string> methods = ExpectSameResources(folder, out + "/" + folder);
      const bool audio = std::string(folder) == "dataAudio_demo";
      EXPECT_EQ(methods.count("Zlib") != 0, compress && !audio);
    }
  }
  for (const char* source : {"data", "splash"}) GetResourceManager()->RemoveSource(source);
  PopDirectory();
}
