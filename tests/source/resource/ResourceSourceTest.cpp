/*
 * Checks how cResourceSource turns a folder into resources and how the manager combines sources. A
 * scan makes one resource per file, subfolders before files, named by the file name in lower case
 * without extension, with the kind taken from the extension; it expands list files, skips
 * subfolders named exactly ".svn" and folder links leading back into the scan, and leaves the
 * current folder as it found it. Sources added later take precedence by name, and adding an open
 * path again changes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "source/resource/cResourceData.h"
#include "source/resource/cResourceRef.h"
#include "source/resource/cResourceSource.h"
#include "source/resource/cResourceXml.h"
#include "source/sound/cResourceSound.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"

namespace {

std::vector<std::string> KindsAndNames(const cResourceSource& source) {
  std::vector<std::string> kindsAndNames;
  for (const auto& resource : source.Resources()) kindsAndNames.push_back(KindAndName(*resource));
  return kindsAndNames;
}

// Keeps a source open in the resource manager for the lifetime of the object.
class cOpenSource {
 public:
  explicit cOpenSource(std::string path) : mPath(std::move(path)) { GetResourceManager()->AddSource(mPath); }
  ~cOpenSource() { GetResourceManager()->RemoveSource(mPath); }

 private:
  std::string mPath;
};

std::string RootNameOf(const std::string& name) {
  cXmlResourceRef document;
  document.Assign(name);
  return document ? std::string(document->Root().Name()) : "(none)";
}

}  // namespace

TEST(ResourceSourceTest, FolderScanMakesOneResourcePerFileSubfoldersFirst) {
  cResourceSound::RegisterKind();
  cTempFolder folder;
  WriteTree({
      {"data/Readme", "text"},
      {"data/Music.OGG", "ogg"},
      {"data/a.xml", "<a/>"},
      {"data/empty.resource", "<list><group/></list>"},
      {"data/list.resource", "<list><resource name=\"Intro\" type=\"xml\"/></list>"},
      {"data/sub/b.wav", "wav"},
      {"data/.svn/skipped.xml", "<skipped/>"},
      {"data/sub/.svn/skipped.xml", "<skipped/>"},
      {"data/.SVN/d.xml", "<d/>"},
  });
  const std::string before = GetCurrentFolder();
  const std::string dataFolder = before + "\\data";
  cResourceSource source("data");
  // .SVN differs from .svn by case, so it is scanned and comes first with sub; Music.OGG and
  // Readme become music and readme; list.resource yields its element's Intro with its case kept,
  // while empty.resource, which defines nothing, becomes a data resource itself.
  EXPECT_EQ(KindsAndNames(source), (std::vector<std::string>{"xml:d", "sound:b", "xml:a", "data:empty", "xml:Intro",
                                                             "sound:music", "data:readme"}));
  const std::vector<std::string> files = {".SVN\\d.xml",   "sub\\b.wav", "a.xml", "empty.resource",
                                          "list.resource", "Music.OGG", "Readme"};
  ASSERT_EQ(source.Resources().size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const cResourceDescriptor& descriptor = source.Resources()[i]->Descriptor();
    EXPECT_EQ(descriptor.path, dataFolder + "\\" + files[i]);
    // Only the list-defined Intro is marked fromList, and its path is that of the list file.
    EXPECT_EQ(descriptor.fromList, i == 4);
    EXPECT_FALSE(descriptor.HasStream());
  }
  // The scan leaves the current folder as it found it.
  EXPECT_EQ(GetCurrentFolder(), before);
}

TEST(ResourceSourceTest, PathsThatNameNoSourceGiveNoResources) {
  cTempFolder folder;
  // A folder whose only content is under .svn, and a three-byte file that is not an archive, both
  // give no resources.
  WriteTree({{"empty_folder/.svn/a.xml", "<a/>"}, {"not_an_archive.dat", "RDF"}});
  for (const char* path : {"missing", "empty_folder", "not_an_archive.dat"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(cResourceSource(path).Resources().empty());
  }
}

// Only subfolders named ".svn" are working-copy metadata; a source opened on one is scanned.
TEST(ResourceSourceTest, SourceRootIsScannedWhateverItsName) {
  cTempFolder folder;
  WriteTree({
      {".svn/a.xml", "<a/>"},
      {".svn/sub/b.xml", "<b/>"},
      {".svn/.svn/skipped.xml", "<skipped/>"},
      {"data/.svn/c.xml", "<c/>"},
      {"data/.svn/.svn/skipped.xml", "<skipped/>"},
  });
  struct cCase {
    const char* root;
    std::vector<std::string> kindsAndNames;
  };
  const cCase cases[] = {
      {".svn", {"xml:b", "xml:a"}},
      {"data\\.svn", {"xml:c"}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.root);
    const std::string before = GetCurrentFolder();
    cResourceSource source(c.root);
    EXPECT_EQ(KindsAndNames(source), c.kindsAndNames);
    EXPECT_EQ(GetCurrentFolder(), before);
  }
}

TEST(ResourceSourceTest, FolderFoundOnlyByCaseIsNotScannedInPlaceOfTheCurrentOne) {
  cTempFolder folder;
  WriteTree({{"Data/a.xml", "<a/>"}, {"outside.xml", "<outside/>"}});
  const std::string before = GetCurrentFolder();
  // Only Data exists, so the source named data finds nothing; outside.xml from the current folder
  // must not show up either.
  cResourceSource source("data");
  EXPECT_TRUE(source.Resources().empty());
  EXPECT_EQ(GetCurrentFolder(), before);
}

// Folder links are followed, but one back to a folder being scanned would recurse without end.
TEST(ResourceSourceTest, FolderLinkBackToAScannedFolderIsSkipped) {
  cTempFolder folder;
  WriteTree({{"data/a.xml", "<a/>"}, {"data/sub/b.xml", "<b/>"}, {"other/c.xml", "<c/>"}});
  std::filesystem::create_directory_symlink("..", "data/sub/back");
  std::filesystem::create_directory_symlink("../../other", "data/sub/elsewhere");
  const std::string before = GetCurrentFolder();
  cDebugCapture log;
  cResourceSource source("data");
  // back leads to data itself and is logged and skipped, while elsewhere reaches other and
  // contributes c ahead of sub's own file.
  EXPECT_EQ(KindsAndNames(source), (std::vector<std::string>{"xml:c", "xml:b", "xml:a"}));
  EXPECT_NE(log.Text().find("Error: The folder back leads back into the scan"), std::string::npos) << log.Text();
  EXPECT_EQ(GetCurrentFolder(), before);
}

TEST(ResourceSourceTest, ManagerOpensEachPathOnceAndLaterSourcesWin) {
  cTempFolder folder;
  WriteTree({
      {"data/clash.xml", "<parent/>"},
      {"data/sub/clash.xml", "<child/>"},
      {"data/only.xml", "<data/>"},
      {"localization/only.xml", "<localised/>"},
  });
  {
    cOpenSource data("data");
    // Within one source, the top-folder clash.xml, listed after the subfolder one, is the one
    // found by name.
    EXPECT_EQ(RootNameOf("clash"), "parent");
    cXmlResourceRef held;
    held.Assign("only");
    cResourceXml* first = held.Get();
    // Adding the open path again keeps the existing resource: the name still finds the same
    // object.
    GetResourceManager()->AddSource("data");
    EXPECT_EQ(cXmlResourceRef(cResourceXml::FindResource("only")).Get(), first);
    held = nullptr;
    {
      cOpenSource localization("localization");
      // The later localization source wins for only while it is open.
      EXPECT_EQ(RootNameOf("only"), "localised");
    }
  }
  // With both sources removed, neither name is found.
  EXPECT_EQ(RootNameOf("clash"), "(none)");
  EXPECT_EQ(RootNameOf("only"), "(none)");
}
