/*
 * Tests for the platform file layer: splitting paths, matching wildcards, listing folders with
 * cFileFinder and ListFolderEntries, telling path kinds apart, moving, deleting and checking
 * files, making folders, moving the current folder with push and pop, finding the app data folder,
 * and opening file streams. Engine paths use backslashes, while the std::filesystem calls that set
 * up each case use forward slashes or bare names. SetFolderListingFault makes folder reads fail on
 * purpose, so each test resets it to 0 before asserting.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "support/DebugCapture.h"
#include "support/TempFolder.h"
#include "source/core/cFileStream.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cFileFinder.h"
#include "sources/win32/cPathInfo.h"

namespace fs = std::filesystem;

// The extension is lowercased and taken only from the last component, so "a.b\\c" has none.
// folderAndName joins the folder and the name with a backslash even when the folder is empty,
// which gives "\\readme".
TEST(PathInfoTest, SplitsFolderNameAndExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* folder;
    const char* name;
    const char* folderAndName;
  };
  const Case cases[] = {
      {"a.b\\c", "", "a.b", "c", "a.b\\c"},
      {"Data\\Tex.PNG", "png", "Data", "Tex", "Data\\Tex"},
      {"readme.txt", "txt", "", "readme", "\\readme"},
      {"x\\y\\archive.tar.GZ", "gz", "x\\y", "archive.tar", "x\\y\\archive.tar"},
      {"folder\\", "", "folder", "", "folder\\"},
  };
  // The path is kept as it was given; the other four fields come from splitting it.
  for (const Case& c : cases) {
    const cPathInfo info(c.path);
    EXPECT_EQ(info.path, c.path);
    EXPECT_EQ(info.extension, c.extension) << c.path;
    EXPECT_EQ(info.folder, c.folder) << c.path;
    EXPECT_EQ(info.name, c.name) << c.path;
    EXPECT_EQ(info.folderAndName, c.folderAndName) << c.path;
  }
}

// Matching ignores case ("VT2_*.txt" matches "vt2_3.TXT"), '?' needs exactly one character, and
// "*.*" also matches a name with no dot, such as "Readme".
TEST(WildcardTest, MatchesAsTheWindowsFinder) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"Readme", "*.*", true},       {"a.txt", "*.*", true},         {"vt2_3.txt", "vt2_*.txt", true},
      {"vt2_3.TXT", "VT2_*.txt", true}, {"vt2_.xml", "vt2_*.txt", false}, {"data", "data", true},
      {"data2", "data", false},      {"ab", "a?", true},             {"a", "a?", false},
      {"a.b.c", "*.c", true},        {"abc", "*b*", true},           {"ac", "*b*", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

// Relative names used by the tests land in the temporary folder, as the expected path of the
// prefixed finder shows.
class FileFolderTest : public testing::Test {
 protected:
  cTempFolder mFolder;
};

TEST_F(FileFolderTest, FinderListsFoldersAndFilesSortedWithoutDotEntries) {
  fs::create_directory("sub");
  cTempFolder::WriteFile("b.xml", "x");
  cTempFolder::WriteFile("Readme", "y");
  cTempFolder::WriteFile("_c.txt", "z");

  // With false, the listed paths are bare names; with true, each one is prefixed by the engine
  // form of the searched folder.
  const cFileFinder finder("*.*", false);
  EXPECT_EQ(finder.Folders(), std::vector<std::string>{"sub"});
  std::vector<std::string> files;
  for (const cPathInfo& file : finder.Files()) files.push_back(file.path);
  // Upper-cased comparison puts "_" (0x5F) after the letters.
  EXPECT_EQ(files, (std::vector<std::string>{"b.xml", "Readme", "_c.txt"}));
  EXPECT_EQ(finder.FileCount(), 3u);

  const cFileFinder prefixed("b.xml", true);
  ASSERT_EQ(prefixed.FileCount(), 1u);
  EXPECT_EQ(prefixed.Files()[0].path, ToEnginePath(mFolder.Path()) + "\\b.xml");
}

TEST_F(FileFolderTest, FinderFindsNumberedNamesInAscendingOrderAndNothingInAMissingFolder) {
  // The names are written out of order, so the ascending result comes from the finder's sorting
  // and not from the order of creation.
  for (const char* name : {"vt2_2.txt", "vt2_0.txt", "vt2_1.txt", "other.txt"}) cTempFolder::WriteFile(name, "");
  const cFileFinder finder("vt2_*.txt", false);
  ASSERT_EQ(finder.FileCount(), 3u);
  EXPECT_EQ(finder.Files()[0].name, "vt2_0");
  EXPECT_EQ(finder.Files()[2].name, "vt2_2");

  // A missing folder gives an empty listing rather than a failure; the next test checks that it
  // still counts as complete.
  const cFileFinder missing("nowhere\\*.*", false);
  EXPECT_EQ(missing.FileCount() + missing.FolderCount(), 0u);
}

// A listing tells a folder it could not read from an empty one: a path that is no folder, or a
// system error, fails; a missing folder holds nothing.
TEST_F(FileFolderTest, FinderSaysWhenItCouldNotReadTheFolder) {
  cTempFolder::WriteFile("file", "x");
  EXPECT_TRUE(cFileFinder("*.*", false).IsComplete());
  EXPECT_TRUE(cFileFinder("nowhere\\*.*", false).IsComplete());
  // The folder part names a file, so the listing fails instead of coming back empty.
  EXPECT_FALSE(cFileFinder("file\\*.*", false).IsComplete());
  // The fault has to be cleared before anything else lists a folder, or later reads would fail
  // too.
  SetFolderListingFault(EIO);
  const cFileFinder faulted("*.*", false);
  SetFolderListingFault(0);
  EXPECT_FALSE(faulted.IsComplete());
  EXPECT_EQ(faulted.FileCount(), 0u);
}

// Reading a folder that fails part-way keeps what was read and says the listing is not whole.
TEST_F(FileFolderTest, ListingThatFailsPartWayKeepsWhatWasReadAndIsNotWhole) {
  for (const char* name : {"a", "b", "c", "d"}) cTempFolder::WriteFile(name, "");
  const struct {
    size_t entriesBefore;
    bool whole;
    size_t entries;  // "." and ".." among them
  } cases[] = {{0, false, 0}, {1, false, 1}, {3, false, 3}, {6, false, 6}, {7, true, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entriesBefore);
    std::vector<cFolderEntry> entries;
    SetFolderListingFault(EIO, c.entriesBefore);
    const bool whole = ListFolderEntries("*", entries);
    SetFolderListingFault(0);
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(entries.size(), c.entries);
  }
  // Up to two of the three entries read may be dot entries, which the finder drops, so between one
  // and three files remain.
  SetFolderListingFault(EIO, 3);
  const cFileFinder finder("*", false);
  SetFolderListingFault(0);
  EXPECT_FALSE(finder.IsComplete());
  EXPECT_LE(finder.FileCount(), 3u);
  EXPECT_GE(finder.FileCount(), 1u);
}

// "Nothing" only where the system says so: a link that leads nowhere, or a name under a file,
// holds something or cannot be told.
TEST_F(FileFolderTest, PathKindTellsNothingFromWhatCannotBeTold) {
  cTempFolder::WriteFile("file", "x");
  fs::create_directory("folder");
  // The link points at a name that does not exist, yet the link itself takes up its own name, so
  // it is kOther and not kNothing.
  fs::create_symlink("nowhere", "dangling");
  const struct {
    const char* path;
    cPathKind kind;
  } cases[] = {{"file", cPathKind::kFile},          {"folder", cPathKind::kOther},
               {"missing", cPathKind::kNothing},    {"dangling", cPathKind::kOther},
               {"file\\inside", cPathKind::kOther}, {"missing\\inside", cPathKind::kNothing}};
  for (const auto& c : cases) EXPECT_EQ(PathKindUtf8(c.path), c.kind) << c.path;
}

TEST_F(FileFolderTest, MoveToAFreePathNeverReplacesWhatHoldsTheName) {
  cTempFolder::WriteFile("source", "new");
  cTempFolder::WriteFile("taken", "old");
  fs::create_directory("folder");
  fs::create_symlink("nowhere", "dangling");
  // Each target holds the name in a different way (a file, a folder, a dangling link). The move is
  // refused every time and the source stays whole.
  for (const char* target : {"taken", "folder", "dangling"}) {
    EXPECT_FALSE(MoveFileToFreePathUtf8("source", target)) << target;
    EXPECT_EQ(cTempFolder::ReadFile("source"), "new") << target;
  }
  EXPECT_EQ(cTempFolder::ReadFile("taken"), "old");
  EXPECT_TRUE(fs::is_symlink("dangling"));
  EXPECT_TRUE(MoveFileToFreePathUtf8("source", "free"));
  EXPECT_EQ(cTempFolder::ReadFile("free"), "new");
  EXPECT_FALSE(fs::exists("source"));
}

TEST_F(FileFolderTest, CreateDirectoriesMakesMissingParentsAndPushPopRestores) {
  fs::create_directory("a");
  // Only "a" exists, so "b" and "c" are made; repeating the call on the full path changes nothing.
  CreateDirectories("a\\b\\c");
  EXPECT_TRUE(fs::is_directory("a/b/c"));
  CreateDirectories("a\\b\\c");  // already there: nothing

  // GetCurrentFolder answers in engine form, so each push adds a backslash and a component, and
  // each pop undoes one push in last-in order.
  const std::string before = GetCurrentFolder();
  PushDirectory("a\\b");
  EXPECT_EQ(GetCurrentFolder(), before + "\\a\\b");
  PushDirectory("c");
  EXPECT_EQ(GetCurrentFolder(), before + "\\a\\b\\c");
  PopDirectory();
  PopDirectory();
  EXPECT_EQ(GetCurrentFolder(), before);
}

TEST_F(FileFolderTest, CreateDirectoriesTakesOnlyTheExactNameAsAnExistingFolder) {
  // Names that differ in case, or that a wildcard would match, are other folders here.
  fs::create_directory("games");
  fs::create_directory("abc");
  // On this filesystem case counts, so "Games" is a new folder next to "games", and "a?c" is taken
  // as a literal name rather than a pattern.
  CreateDirectories("Games\\save");
  CreateDirectories("a?c\\save");
  EXPECT_TRUE(fs::is_directory("Games/save"));
  EXPECT_TRUE(fs::is_directory("a?c/save"));
  EXPECT_FALSE(fs::exists("games/save"));
  EXPECT_FALSE(fs::exists("abc/save"));
}

// The exact name only: neither a folder, nor another case, nor what a wildcard would match.
TEST_F(FileFolderTest, FileExistsNamesOneFileExactly) {
  fs::create_directory("saves");
  cTempFolder::WriteFile("abc.profile", "x");
  // The setup writes a file whose name literally is "?.profile"; the engine lookup with a
  // backslash finds it only by that exact name.
  cTempFolder::WriteFile("saves/?.profile", "x");
  const struct {
    const char* path;
    bool exists;
  } cases[] = {{"abc.profile", true}, {"saves\\?.profile", true}, {"saves", false},    {"ABC.profile", false},
               {"a?c.profile", false}, {"*.profile", false},          {"missing", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(FileExistsUtf8(c.path), c.exists) << c.path;
}

TEST_F(FileFolderTest, MoveFileByCopyReplacesTheTargetAndKeepsTheSourceWhenTheCopyFails) {
  cTempFolder::WriteFile("temp_file", "new");
  cTempFolder::WriteFile("player.profile", "old and longer");
  // The old target is longer than the new content; the result is exactly "new" with no old tail,
  // and the source is gone.
  EXPECT_TRUE(MoveFileByCopy("temp_file", "player.profile"));
  EXPECT_EQ(cTempFolder::ReadFile("player.profile"), "new");
  EXPECT_FALSE(fs::exists("temp_file"));

  // A target inside a missing folder cannot be written.
  cTempFolder::WriteFile("temp_file", "kept");
  // The copy fails, so the source is not deleted.
  EXPECT_FALSE(MoveFileByCopy("temp_file", "missing\\player.profile"));
  EXPECT_EQ(cTempFolder::ReadFile("temp_file"), "kept");

  EXPECT_FALSE(MoveFileByCopy("no_such_file", "player.profile"));
  EXPECT_EQ(cTempFolder::ReadFile("player.profile"), "new");
  // Deleting a name that does not exist reports failure.
  EXPECT_FALSE(DeleteFileUtf8("no_such_file"));
}

namespace {
// Sets an environment variable for the lifetime of the object.
class cScopedEnvironment {
 public:
  // A set variable and an unset one are told apart, so the destructor either restores the old
  // value or unsets the variable. mName is kept as a pointer, so the name must outlive the object;
  // string literals do.
  cScopedEnvironment(const char* name, const std::string& value) : mName(name) {
    if (const char* old = std::getenv(name)) mOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~cScopedEnvironment() {
    if (mOld)
      setenv(mName, mOld->c_str(), 1);
    else
      unsetenv(mName);
  }

 private:
  const char* mName;
  std::optional<std::string> mOld;
};
}  // namespace

// HOME points into the temporary folder, so the fallback location is made inside it too.
TEST_F(FileFolderTest, AppDataFolderFollowsXdgDataHomeAndIsCreated) {
  const std::string dataHome = mFolder.Path() + "/xdg/data";
  cScopedEnvironment home("HOME", mFolder.Path());
  {
    cScopedEnvironment xdg("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(GetAppDataFolder(), ToEnginePath(dataHome));
    EXPECT_TRUE(fs::is_directory(dataHome));
  }
  // A relative XDG_DATA_HOME is ignored, and the folder falls back to HOME plus "/.local/share".
  cScopedEnvironment relative("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(GetAppDataFolder(), ToEnginePath(mFolder.Path() + "/.local/share"));
}

TEST_F(FileFolderTest, FailedOpenIsLoggedAndTheStreamTransfersNothing) {
  cDebugCapture debugger;
  // The missing file gives system error 2, the same in decimal and hexadecimal, and the log line
  // names both the path and that code.
  cFileStream stream("missing\\file.bin", cWin32File::kOpenExisting, cWin32File::kAccessRead,
                     cWin32File::kShareRead);
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(debugger.Text(),
            "sources\\win32\\cWin32File(22): Error: Could not open file: missing\\file.bin error: 2\n");
  char byte = 0;
  // A stream that failed to open moves no bytes and cannot be resized.
  EXPECT_EQ(stream.Read(&byte, 1), 0u);
  EXPECT_EQ(stream.Write(&byte, 1), 0u);
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_FALSE(stream.SetSize(0));
}

TEST_F(FileFolderTest, FileStreamCreationCodes) {
  const int readWrite = cWin32File::kAccessRead | cWin32File::kAccessWrite;
  {
    cFileStream created("f.bin", cWin32File::kOpenAlways, readWrite, 0);
    EXPECT_EQ(created.Write("hello", 5), 5u);
    // Seek answers the new position: two bytes back from the end of five gives 3.
    EXPECT_EQ(created.Seek(1, cStream::kBegin), 1u);
    char text[4] = {};
    EXPECT_EQ(created.Read(text, 4), 4u);
    EXPECT_EQ(std::string(text, 4), "ello");
    EXPECT_EQ(created.Seek(-2, cStream::kEnd), 3u);
  }
  {
    cDebugCapture debugger;
    // kCreateNew fails because the file now exists; EEXIST is 17, printed in hexadecimal as 11.
    cFileStream createNew("f.bin", cWin32File::kCreateNew, readWrite, 0);
    EXPECT_FALSE(createNew.IsOpen());
    EXPECT_NE(debugger.Text().find("error: 11\n"), std::string::npos) << debugger.Text();  // EEXIST, 17
  }
  {
    cFileStream existing("f.bin", cWin32File::kOpenExisting, readWrite, 0);
    EXPECT_EQ(existing.Size(), 5u);
    // Truncating "hello" to two bytes leaves "he", and the next write appends "!", giving "he!".
    EXPECT_TRUE(existing.SetSize(2));
    EXPECT_EQ(existing.Size(), 2u);
    EXPECT_EQ(existing.Write("!", 1), 1u);  // the pointer stands at the new end
  }
  EXPECT_EQ(cTempFolder::ReadFile("f.bin"), "he!");
  // kCreateAlways empties the existing file on opening.
  cFileStream truncated("f.bin", cWin32File::kCreateAlways, cWin32File::kAccessWrite, 0);
  EXPECT_EQ(truncated.Size(), 0u);
}

TEST_F(FileFolderTest, SystemErrorIsPrintedInHexadecimal) {
  // Root bypasses file modes, so the failure used is a folder opened for writing (EISDIR, 21).
  fs::create_directory("folder");
  cDebugCapture debugger;
  // EISDIR is 21, printed in hexadecimal as 15.
  cFileStream stream("folder", cWin32File::kOpenExisting, cWin32File::kAccessWrite, 0);
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_NE(debugger.Text().find("error: 15\n"), std::string::npos) << debugger.Text();
}
