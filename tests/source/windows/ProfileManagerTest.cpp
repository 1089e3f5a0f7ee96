#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "source/core/StreamFunctions.h"
#include "source/core/StringUtils.h"
#include "source/core/cMemoryStream.h"
#include "source/windows/cProfile.h"
#include "source/windows/cProfileDataHook.h"
#include "source/windows/cProfileManager.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"
#include "support/ProfileFixtures.h"
#include "support/ProfileFolder.h"
#include "support/TextCount.h"
#include "support/cWriteObstacle.h"

namespace fs = std::filesystem;

namespace {

using cNames = std::vector<std::u16string>;

// A profile whose file holds one string. It counts the writes of every profile of its test.
class cNoteProfile : public cProfile {
 public:
  explicit cNoteProfile(int* writes) : mWrites(writes) {}

  bool Write(cStream& stream) override {
    ++*mWrites;
    return WriteString(stream, note);
  }
  bool Read(cStream& stream) override {
    if (ReadString(stream, note)) return true;
    note.clear();
    return false;
  }
  void OnEvent(cGameObject* object) override { event = object; }

  std::string note;
  cGameObject* event = nullptr;

 private:
  int* mWrites;
};

class ProfileManagerTest : public testing::Test {
 protected:
  // A manager of the tests' profiles over a list of its own.
  std::unique_ptr<cSingletonList> MakeManager(cProfileManager*& manager, cProfileDataHook* hook = nullptr) {
    auto services = std::make_unique<cSingletonList>();
    manager = new cProfileManager(*services);
    manager->Init([this] { return std::make_unique<cNoteProfile>(&mWrites); }, hook, 18);
    return services;
  }
  void SetUp() override { mServices = MakeManager(mManager); }

  static cNoteProfile* Current() { return static_cast<cNoteProfile*>(cProfile::GetCurrent()); }
  static cNames NamesOf(const cProfileManager* manager) {
    cNames names;
    const bool any = manager->GetNames(names);
    EXPECT_EQ(any, !names.empty());
    return names;
  }
  cNames Names() const { return NamesOf(mManager); }
  // The file a delete of the name set aside and could not remove.
  void LeaveAside(const std::u16string& name) const {
    cTempFolder::WriteFile(mFolder.FileOf(name) + cProfileManager::kDeletedSuffix, StringBytes("set aside"));
  }
  std::string List() const { return cTempFolder::ReadFile(mFolder.ListPath()); }
  // Bob made current, his note saved in his file.
  void SaveBob(const std::string& note) {
    ASSERT_TRUE(mManager->Create(u"Bob"));
    ASSERT_TRUE(mManager->Select(u"Bob"));
    Current()->note = note;
    ASSERT_TRUE(Current()->Save());
  }

  cProfileFolder mFolder;
  int mWrites = 0;
  cProfileManager* mManager = nullptr;
  std::unique_ptr<cSingletonList> mServices;
};

// Makes every folder listing fail, after the given number of entries, for the lifetime of the
// object.
class cListingFault {
 public:
  explicit cListingFault(int error, size_t entriesBefore = 0) { SetFolderListingFault(error, entriesBefore); }
  ~cListingFault() { SetFolderListingFault(0); }
  cListingFault(const cListingFault&) = delete;
  cListingFault& operator=(const cListingFault&) = delete;
};

// The folder's files by name.
using cFolderFiles = std::map<std::string, std::string>;

void WriteFolder(const std::string& folder, const cFolderFiles& files) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files) cTempFolder::WriteFile(folder + "/" + name, bytes);
}

std::string ListOf(const cNames& names, const std::u16string& current) {
  std::string bytes = "PRFL" + LittleEndian(18) + LittleEndian(static_cast<uint32_t>(names.size()));
  for (const std::u16string& name : names) bytes += WideBytes(name);
  return bytes + WideBytes(current);
}

}  // namespace

TEST_F(ProfileManagerTest, ListAndFileNamesHaveTheirExactBytes) {
  ASSERT_TRUE(mManager->Create(u"Bob"));
  ASSERT_TRUE(mManager->Select(u"Bob"));
  const std::string golden(
      "\x50\x52\x46\x4C\x12\0\0\0\x01\0\0\0\x03\0\0\0\x42\0\x6F\0\x62\0\x03\0\0\0\x42\0\x6F\0\x62\0", 32);
  EXPECT_EQ(List(), golden);
  EXPECT_EQ(BobProfilesData(), golden);
  // "B" 66, "o" 111, "b" 98.
  EXPECT_EQ(Current()->GetFilePath(), mFolder.Path() + "\\6611198.profile");

  const struct {
    std::u16string name;
    std::string encoded;
  } names[] = {{u"Bob", "6611198"}, {u"\u041F", "-48-97"}, {u"Zo\u00eb 2", "90111-61-853250"}, {u"", ""}};
  for (const auto& c : names) EXPECT_EQ(cProfile::EncodeName(c.name), c.encoded) << c.encoded;

  // Under the packing flag the 32-bit fields turn, the UTF-16 units do not; such a list is no list
  // to the reader, which finds the players from their files.
  {
    cByteSwapScope swapped;
    ASSERT_TRUE(mManager->Save());
  }
  EXPECT_EQ(List().substr(0, 20), std::string("LFRP\0\0\0\x12\0\0\0\x01\0\0\0\x03\x42\0\x6F\0", 20));
  // A profile current in this process would answer for the reader's.
  mServices.reset();
  cProfileManager* reader = nullptr;
  cDebugCapture capture;
  const auto services = MakeManager(reader);
  EXPECT_EQ(NamesOf(reader), cNames{u"Bob"});
  EXPECT_EQ(reader->GetCurrentName(), u"");
}

TEST_F(ProfileManagerTest, CreatedProfilesAreListedInCodeUnitOrderAndSelectedOneAtATime) {
  for (const char16_t* name : {u"Bob", u"Anna", u"bob"}) EXPECT_TRUE(mManager->Create(name));
  EXPECT_EQ(Names(), (cNames{u"Anna", u"Bob", u"bob"}));
  EXPECT_EQ(mManager->GetCurrentName(), u"");
  EXPECT_TRUE(mManager->Exists(u"bob"));
  EXPECT_FALSE(mManager->Exists(u"BOB"));
  EXPECT_FALSE(mManager->Select(u"Carl"));

  // Selecting loads the file; selecting another saves the first one's file, then loads.
  cTempFolder::WriteFile(mFolder.FileOf(u"Anna"), StringBytes("Anna's notes"));
  ASSERT_TRUE(mManager->Select(u"Anna"));
  EXPECT_EQ(Current()->note, "Anna's notes");
  EXPECT_EQ(mManager->GetCurrentName(), u"Anna");
  Current()->note = "changed";
  ASSERT_TRUE(mManager->Select(u"Bob"));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Anna")), StringBytes("changed"));
  EXPECT_EQ(Current()->note, "");
  EXPECT_EQ(List().substr(List().size() - 10), WideBytes(u"Bob"));

  // A new manager finds the same list and the same current player.
  cProfileManager* restarted = nullptr;
  auto services = MakeManager(restarted);
  EXPECT_EQ(NamesOf(restarted), (cNames{u"Anna", u"Bob", u"bob"}));
  EXPECT_EQ(restarted->GetCurrentName(), u"Bob");

  // A name listed twice is one profile (beside those whose files are there).
  cTempFolder::WriteFile(mFolder.ListPath(), "PRFL" + LittleEndian(18) + LittleEndian(3) + WideBytes(u"Bob") +
                                                 WideBytes(u"Eve") + WideBytes(u"Bob") + LittleEndian(0));
  services = MakeManager(restarted);
  EXPECT_EQ(NamesOf(restarted), (cNames{u"Anna", u"Bob", u"Eve", u"bob"}));
}

namespace {

// A player's longest file name is "<file>.profile.deleted", 16 bytes longer than the encoded name,
// and no file name may pass 255 bytes. "z" is 122 (three digits), "a" 97, U+3042 -29-127-126.
const std::u16string kLongestName = std::u16string(79, u'z') + u"a";  // 239 bytes encoded
const std::u16string kLongestWideName(21, u'\u3042');                 // 231
const std::u16string kTooLongName(80, u'z');                          // 240
const std::u16string kTooLongWideName(22, u'\u3042');                 // 242

}  // namespace

TEST_F(ProfileManagerTest, NamesThatCannotBeKeptAreRefused) {
  ASSERT_TRUE(mManager->Create(u"Bob"));
  ASSERT_TRUE(mManager->Create(kLongestName));
  ASSERT_TRUE(mManager->Create(kLongestWideName));
  // Control characters 1 and 11 would share the file of "o" (111).
  const std::u16string sameFile = u"\u0001\u000b";
  ASSERT_TRUE(mManager->Create(u"o"));
  const std::string list = List();

  // Names some file of theirs could not hold, and names with control characters (C0, C1, the
  // line and paragraph separators), which no file name reads back as and no log line should hold.
  // Each is refused for its reason, which the name entry shows.
  constexpr eNameRefusal kCharacters = eNameRefusal::kUnusableCharacters;
  const struct {
    std::u16string name;
    eNameRefusal reason;
  } refused[] = {{u"", eNameRefusal::kEmpty},
                 {u"Bob", eNameRefusal::kTaken},
                 {kTooLongName, eNameRefusal::kTooLong},
                 {kTooLongWideName, eNameRefusal::kTooLong},
                 {sameFile, kCharacters},
                 {u"Bo\tb", kCharacters},
                 {u"A\nB", kCharacters},
                 {u"\u001f", kCharacters},
                 {u"\u007f", kCharacters},
                 {std::u16string(1, u'\0'), kCharacters},
                 {u"\u0080", kCharacters},
                 {u"A\u0085B", kCharacters},
                 {u"\u009f", kCharacters},
                 {u"Line\u2028two", kCharacters},
                 {u"\u2029", kCharacters}};
  cDebugCapture capture;
  for (const auto& c : refused) {
    SCOPED_TRACE(cProfile::EncodeName(c.name));
    EXPECT_FALSE(mManager->Create(c.name));
    EXPECT_EQ(mManager->GetRefusal(), c.reason);
    EXPECT_FALSE(mManager->Rename(u"Bob", c.name));
    EXPECT_EQ(mManager->GetRefusal(), c.reason);
  }
  EXPECT_FALSE(mManager->Rename(u"Nobody", u"Carl"));
  EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kUnavailable);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(Names(), (cNames{u"Bob", u"o", kLongestName, kLongestWideName}));
  EXPECT_EQ(List(), list);
  // Neighbours of the refused characters are names like any other.
  for (const char16_t* name : {u"\u00a0x", u"\u00e9", u"\u2027", u"\u202a"}) {
    EXPECT_TRUE(mManager->Create(name));
    EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kNone) << "a name taken forgets the last refusal";
  }
}

// A name that can be created keeps every file of its own: its progress, a damaged file's copy,
// and the file set aside by a delete, which then goes through.
TEST_F(ProfileManagerTest, EveryNameThatCanBeCreatedCanBeDeleted) {
  for (const std::u16string& name : {kLongestName, kLongestWideName}) {
    SCOPED_TRACE(cProfile::EncodeName(name).size());
    ASSERT_TRUE(mManager->Create(name));
    ASSERT_TRUE(mManager->Select(name));
    Current()->note = "notes";
    ASSERT_TRUE(Current()->Save());
    EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(name)), StringBytes("notes"));

    ASSERT_TRUE(mManager->Create(u"Other"));
    ASSERT_TRUE(mManager->Select(u"Other"));
    cTempFolder::WriteFile(mFolder.FileOf(name), "cut");
    {
      cDebugCapture capture;
      ASSERT_TRUE(mManager->Select(name));
      EXPECT_EQ(capture.Text().find("Could not keep a copy"), std::string::npos) << capture.Text();
    }
    EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(name) + ".bad"), "cut");
    fs::remove(mFolder.FileOf(name) + ".bad");

    cDebugCapture capture;
    EXPECT_TRUE(mManager->Delete(name));
    EXPECT_TRUE(mManager->Delete(u"Other"));
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(mFolder.Files(), (cFolderFiles{{"profiles.data", ListOf({}, u"")}}));
  }
}

// A delete whose last step failed leaves the file set aside under a name no player has. A later
// player of that name, made or renamed to, starts without it and without a word at the next
// start; one whose file set aside cannot be removed is refused.
TEST_F(ProfileManagerTest, AFileLeftAsideByADeleteNeverReachesALaterPlayerOfTheName) {
  SaveBob("Bob's notes");
  const struct {
    const char* label;
    std::u16string name;
    std::function<bool()> take;
    cNames players;
  } cases[] = {
      {"create", u"Dora", [this] { return mManager->Create(u"Dora"); }, {u"Bob", u"Dora"}},
      {"rename", u"Finn", [this] { return mManager->Rename(u"Bob", u"Finn"); }, {u"Dora", u"Finn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    LeaveAside(c.name);
    ASSERT_TRUE(c.take());
    EXPECT_FALSE(fs::exists(mFolder.FileOf(c.name) + cProfileManager::kDeletedSuffix));
    ASSERT_TRUE(mManager->Select(c.name));
    const std::string note = Current()->note;
    EXPECT_NE(note, "set aside");

    mServices.reset();
    cDebugCapture capture;
    mServices = MakeManager(mManager);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(Names(), c.players);
    EXPECT_EQ(Current()->note, note);
  }

  fs::create_directories(mFolder.FileOf(u"Eve") + cProfileManager::kDeletedSuffix + "/inside");
  const std::string list = List();
  cDebugCapture capture;
  EXPECT_FALSE(mManager->Create(u"Eve"));
  EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kFileInTheWay);
  EXPECT_FALSE(mManager->Rename(u"Dora", u"Eve"));
  EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kFileInTheWay);
  EXPECT_EQ(CountOf(capture.Text(), "the name Eve cannot be taken"), 2u) << capture.Text();
  EXPECT_EQ(List(), list);
  EXPECT_FALSE(fs::exists(mFolder.FileOf(u"Eve")));
}

TEST_F(ProfileManagerTest, RenamingTheCurrentProfileKeepsItCurrentAndMovesItsFile) {
  SaveBob("Bob's notes");
  cNoteProfile* bob = Current();
  ASSERT_TRUE(mManager->Rename(u"Bob", u"Carl"));
  EXPECT_EQ(Current(), bob);
  EXPECT_EQ(mManager->GetCurrentName(), u"Carl");
  EXPECT_EQ(Names(), cNames{u"Carl"});
  EXPECT_FALSE(fs::exists(mFolder.FileOf(u"Bob")));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Carl")), StringBytes("Bob's notes"));
  EXPECT_EQ(List(), "PRFL" + LittleEndian(18) + LittleEndian(1) + WideBytes(u"Carl") + WideBytes(u"Carl"));

  // A file in the new name's place holds someone's progress: it stays, and so does the old name.
  ASSERT_TRUE(mManager->Create(u"Dora"));
  cTempFolder::WriteFile(mFolder.FileOf(u"Eve"), StringBytes("earlier Eve"));
  cDebugCapture capture;
  EXPECT_FALSE(mManager->Rename(u"Dora", u"Eve"));
  EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kFileInTheWay);
  EXPECT_NE(capture.Text().find("holds progress of no player"), std::string::npos) << capture.Text();
  EXPECT_EQ(Names(), (cNames{u"Carl", u"Dora"}));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Eve")), StringBytes("earlier Eve"));
  EXPECT_TRUE(fs::exists(mFolder.FileOf(u"Dora")));
}

TEST_F(ProfileManagerTest, RenameThatCannotMoveTheFileKeepsTheOldName) {
  SaveBob("Bob's notes");
  fs::create_directories(mFolder.FileOf(u"Carl") + "/inside");
  const std::string list = List();
  cDebugCapture capture;
  EXPECT_FALSE(mManager->Rename(u"Bob", u"Carl"));
  EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kFileError);
  EXPECT_NE(capture.Text().find("Could not move the profile"), std::string::npos);
  EXPECT_EQ(Names(), cNames{u"Bob"});
  EXPECT_EQ(mManager->GetCurrentName(), u"Bob");
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), StringBytes("Bob's notes"));
  EXPECT_EQ(List(), list);
}

TEST_F(ProfileManagerTest, DeletingTheCurrentProfileLeavesNoneCurrentAndSavesNothing) {
  SaveBob("saved");
  Current()->note = "never saved";
  const int writes = mWrites;
  ASSERT_TRUE(mManager->Delete(u"Bob"));
  EXPECT_EQ(mWrites, writes);
  EXPECT_EQ(cProfile::GetCurrent(), nullptr);
  EXPECT_EQ(mManager->GetCurrentName(), u"");
  EXPECT_FALSE(fs::exists(mFolder.FileOf(u"Bob")));
  EXPECT_EQ(List(), "PRFL" + LittleEndian(18) + LittleEndian(0) + LittleEndian(0));
  EXPECT_FALSE(mManager->Delete(u"Bob"));
}

// A delete that cannot set the file aside, or cannot save the list, is logged, answers false and
// keeps the player as it was; the next start finds the player too.
TEST_F(ProfileManagerTest, DeleteThatCannotBeCarriedOutKeepsThePlayer) {
  SaveBob("Bob's notes");
  const std::string list = List();
  const std::string aside = mFolder.FileOf(u"Bob") + cProfileManager::kDeletedSuffix;
  const struct {
    const char* label;
    std::string blocked;  // a folder in the way
    const char* line;
  } cases[] = {
      {"file cannot be set aside", aside, "cannot be moved aside"},
      {"list cannot be saved", mFolder.Path() + "/temp_file", "the list cannot be saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A restart below made its own Bob current.
    ASSERT_TRUE(mManager->Select(u"Bob"));
    fs::create_directories(c.blocked + "/inside");
    {
      cDebugCapture capture;
      EXPECT_FALSE(mManager->Delete(u"Bob"));
      EXPECT_NE(capture.Text().find(c.line), std::string::npos) << capture.Text();
    }
    EXPECT_EQ(Names(), cNames{u"Bob"});
    EXPECT_EQ(mManager->GetCurrentName(), u"Bob");
    EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), StringBytes("Bob's notes"));
    EXPECT_EQ(List(), list);
    fs::remove_all(c.blocked);
    EXPECT_FALSE(fs::exists(aside));

    cProfileManager* restarted = nullptr;
    cDebugCapture capture;
    const auto services = MakeManager(restarted);
    EXPECT_EQ(NamesOf(restarted), cNames{u"Bob"});
    EXPECT_EQ(capture.Text(), "");
  }
  EXPECT_TRUE(mManager->Delete(u"Bob"));
  EXPECT_EQ(mFolder.Files(), (cFolderFiles{{"profiles.data", ListOf({}, u"")}}));
}

// A new player's file is written at once; an earlier player's file of that name is taken over,
// never replaced by an empty one.
TEST_F(ProfileManagerTest, CreatingWritesTheFileOrTakesOverAnEarlierOne) {
  ASSERT_TRUE(mManager->Create(u"Anna"));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Anna")), StringBytes(""));

  cTempFolder::WriteFile(mFolder.FileOf(u"Bob"), StringBytes("an earlier Bob"));
  ASSERT_TRUE(mManager->Create(u"Bob"));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), StringBytes("an earlier Bob"));
  ASSERT_TRUE(mManager->Select(u"Bob"));
  EXPECT_EQ(Current()->note, "an earlier Bob");
}

// Only files named as a player's file is (an encoded name, readable or not, and ".profile" as
// written) directly inside the profile folder go, even where the folder's own name holds wildcard
// characters; the list goes last. A folder that cannot be listed loses nothing.
TEST_F(ProfileManagerTest, ListOfAnotherVersionRemovesEveryProfile) {
  const std::string root = mFolder.TempPath();
  mFolder.Use(root + "/games*");
  fs::create_directories(mFolder.Path() + "/saves");
  fs::create_directories(root + "/games2");
  const std::string kept[] = {mFolder.Path() + "/notes.txt",     mFolder.Path() + "/saves/1.profile",
                              root + "/games2/1.profile",        root + "/1.profile",
                              mFolder.Path() + "/65.PROFILE",    mFolder.Path() + "/x.profile",
                              mFolder.Path() + "/-0.profile",    mFolder.Path() + "/6-.profile",
                              mFolder.Path() + "/65.profile.bad"};
  const std::string removed[] = {mFolder.FileOf(u"Bob"), mFolder.Path() + "/9-1.profile",
                                 mFolder.FileOf(u"Eve") + cProfileManager::kDeletedSuffix,
                                 mFolder.ListPath()};
  const std::string list =
      "PRFL" + LittleEndian(17) + LittleEndian(1) + WideBytes(u"Bob") + WideBytes(u"Bob");
  const auto writeFiles = [&] {
    for (const std::string& path : kept) cTempFolder::WriteFile(path, "x");
    for (const std::string& path : removed) cTempFolder::WriteFile(path, "x");
    cTempFolder::WriteFile(mFolder.ListPath(), list);
  };

  writeFiles();
  {
    const cListingFault fault(EACCES);
    cProfileManager* manager = nullptr;
    cDebugCapture capture;
    const auto services = MakeManager(manager);
    EXPECT_EQ(NamesOf(manager), cNames{});
    EXPECT_NE(capture.Text().find("cannot be listed: they are left as they are"), std::string::npos)
        << capture.Text();
    for (const std::string& path : removed) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(cTempFolder::ReadFile(mFolder.ListPath()), list);
  }

  cProfileManager* manager = nullptr;
  cDebugCapture capture;
  const auto services = MakeManager(manager);
  EXPECT_EQ(NamesOf(manager), cNames{});
  EXPECT_EQ(manager->GetCurrentName(), u"");
  EXPECT_NE(capture.Text().find("version 17"), std::string::npos);
  for (const std::string& path : removed) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

// A damaged list is never taken in part, never taken for another version (which would remove
// every profile), and stays readable beside the list rebuilt from the players' files.
TEST_F(ProfileManagerTest, DamagedListLosesNoPlayer) {
  const std::string list = BobProfilesData();
  std::vector<std::string> damaged;
  for (size_t length = 0; length < list.size(); ++length) damaged.push_back(list.substr(0, length));
  const auto patched = [&](size_t at, uint32_t value) {
    return list.substr(0, at) + LittleEndian(value) + list.substr(at + 4);
  };
  damaged.push_back(patched(8, 0xFFFFFFFF));   // count of names
  damaged.push_back(patched(12, 0xFFFFFFFF));  // length of a name
  damaged.push_back(patched(12, 0x80000000));  // its byte count overflows 32 bits
  damaged.push_back(patched(22, 0x7FFFFFFF));  // length of the current name
  damaged.push_back("PRFM" + list.substr(4));
  damaged.push_back(std::string("LFRP\0\0\0\x12", 8) + list.substr(8));

  SaveBob("Bob's notes");
  // A profile current in this process would answer for the restarted manager's.
  mServices.reset();
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(testing::Message() << bytes.size() << " bytes: " << testing::PrintToString(bytes));
    cTempFolder::WriteFile(mFolder.ListPath(), bytes);
    cProfileManager* restarted = nullptr;
    {
      cDebugCapture capture;
      const auto services = MakeManager(restarted);
      EXPECT_NE(capture.Text().find("profiles.data is"), std::string::npos) << capture.Text();
      EXPECT_EQ(NamesOf(restarted), cNames{u"Bob"});
      EXPECT_EQ(restarted->GetCurrentName(), u"");
      EXPECT_EQ(cTempFolder::ReadFile(mFolder.ListPath() + ".bad"), bytes);
      EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), StringBytes("Bob's notes"));
    }
    // The rebuilt list is saved: the next start reads it without a word.
    cDebugCapture capture;
    const auto services = MakeManager(restarted);
    EXPECT_EQ(NamesOf(restarted), cNames{u"Bob"});
    EXPECT_EQ(capture.Text(), "");
  }
}

// Each damage of the files gives its error lines, and the start after it keeps every player with
// the progress found; the next start finds nothing left to mend. A player's file is looked for at
// the player's own path, so neither a folder that cannot be listed nor a file name that does not
// read back costs a player's progress.
TEST_F(ProfileManagerTest, DamagedFilesAreLoggedAndEveryPlayerIsKept) {
  const std::string deleted = cProfileManager::kDeletedSuffix;
  const struct {
    const char* label;
    std::string list;
    std::vector<std::pair<std::u16string, std::string>> files;  // name, bytes
    cFolderFiles otherFiles;
    std::vector<const char*> lines;
    cNames players;
    std::u16string current;
    std::vector<std::pair<std::u16string, std::string>> notes;
    size_t linesAtNextStart = 0;
    int listingFault = 0;
    size_t entriesBeforeFault = 0;
  } cases[] = {
      {"truncated list",
       ListOf({u"Anna", u"Bob"}, u"Bob").substr(0, 20),
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B")}},
       {},
       {"profiles.data is damaged"},
       {u"Anna", u"Bob"},
       u"",
       {{u"Anna", "A"}, {u"Bob", "B"}}},
      {"garbage list",
       "\x13\x99garbage",
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B")}},
       {},
       {"profiles.data is not a profile list"},
       {u"Anna", u"Bob"},
       u"",
       {{u"Anna", "A"}, {u"Bob", "B"}}},
      {"truncated profile",
       ListOf({u"Anna", u"Bob"}, u"Bob"),
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B").substr(0, 3)}},
       {},
       {"The profile of player Bob"},
       {u"Anna", u"Bob"},
       u"Bob",
       {{u"Anna", "A"}, {u"Bob", ""}}},
      {"profile with no list entry",
       ListOf({u"Anna"}, u"Anna"),
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B")}},
       {},
       {"belongs to no player of the list"},
       {u"Anna", u"Bob"},
       u"Anna",
       {{u"Anna", "A"}, {u"Bob", "B"}}},
      {"list entry with no profile",
       ListOf({u"Anna", u"Bob"}, u"Anna"),
       {{u"Anna", StringBytes("A")}},
       {},
       {"Player Bob has no profile file"},
       {u"Anna", u"Bob"},
       u"Anna",
       {{u"Anna", "A"}, {u"Bob", ""}}},
      {"rename cut short",
       ListOf({u"Anna", u"Carl"}, u"Carl"),
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B")}},
       {},
       {"a cut-short rename"},
       {u"Anna", u"Carl"},
       u"Carl",
       {{u"Anna", "A"}, {u"Carl", "B"}}},
      {"file named like no player",
       ListOf({u"Anna"}, u"Anna"),
       {{u"Anna", StringBytes("A")}},
       {{"12x.profile", "x"}},
       {"is named like no player"},
       {u"Anna"},
       u"Anna",
       {{u"Anna", "A"}},
       1},
      // Its file name reads back as no name, as it is no name a player can take today.
      {"name with a control character",
       ListOf({u"Anna", u"Tab\tby"}, u"Tab\tby"),
       {{u"Anna", StringBytes("A")}, {u"Tab\tby", StringBytes("T")}},
       {},
       {},
       {u"Anna", u"Tab\tby"},
       u"Tab\tby",
       {{u"Anna", "A"}, {u"Tab\tby", "T"}}},
      // "9-1": 9 and -1, a byte no UTF-8 text holds. No cut-short rename gives it to Bob.
      {"undecodable file beside a listed name",
       ListOf({u"Anna", u"Bob"}, u"Anna"),
       {{u"Anna", StringBytes("A")}},
       {{"9-1.profile", StringBytes("9")}},
       {"Player Bob has no profile file", "9-1.profile is named like no player"},
       {u"Anna", u"Bob"},
       u"Anna",
       {{u"Anna", "A"}, {u"Bob", ""}},
       1},
      {"unlistable folder",
       ListOf({u"Anna", u"Bob"}, u"Bob"),
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B")}},
       {},
       {"cannot be listed"},
       {u"Anna", u"Bob"},
       u"Bob",
       {{u"Anna", "A"}, {u"Bob", "B"}},
       0,
       EIO},
      {"listing that fails part-way",
       ListOf({u"Anna", u"Bob"}, u"Bob"),
       {{u"Anna", StringBytes("A")}},
       {{"9-1.profile", StringBytes("9")}},
       {"cannot be listed"},
       {u"Anna", u"Bob"},
       u"Bob",
       {{u"Anna", "A"}, {u"Bob", ""}},
       1,
       EIO,
       3},
      // A delete sets the file aside in one rename, so beside the player's own file it is an
      // earlier deleted player's.
      {"file set aside beside its listed player's own file",
       ListOf({u"Anna", u"Bob"}, u"Bob"),
       {{u"Anna", StringBytes("A")}, {u"Bob", StringBytes("B")}},
       {{cProfile::EncodeName(u"Bob") + ".profile" + deleted, StringBytes("an earlier B")}},
       {"belongs to a deleted player"},
       {u"Anna", u"Bob"},
       u"Bob",
       {{u"Anna", "A"}, {u"Bob", "B"}}},
      {"delete cut short before the list's save",
       ListOf({u"Anna", u"Bob"}, u"Anna"),
       {{u"Anna", StringBytes("A")}},
       {{cProfile::EncodeName(u"Bob") + ".profile" + deleted, StringBytes("B")}},
       {"The deletion of player Bob was cut short before the list was saved"},
       {u"Anna", u"Bob"},
       u"Anna",
       {{u"Anna", "A"}, {u"Bob", "B"}}},
      {"delete cut short after the list's save",
       ListOf({u"Anna"}, u"Anna"),
       {{u"Anna", StringBytes("A")}},
       {{cProfile::EncodeName(u"Bob") + ".profile" + deleted, StringBytes("B")}},
       {"belongs to a deleted player"},
       {u"Anna"},
       u"Anna",
       {{u"Anna", "A"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    cFolderFiles folder = c.otherFiles;
    folder["profiles.data"] = c.list;
    for (const auto& [name, bytes] : c.files) folder[cProfile::EncodeName(name) + ".profile"] = bytes;
    WriteFolder(mFolder.Path(), folder);

    cProfileManager* manager = nullptr;
    std::unique_ptr<cSingletonList> services;
    {
      const cListingFault fault(c.listingFault, c.entriesBeforeFault);
      cDebugCapture capture;
      services = MakeManager(manager);
      // The profiles' own lines; a reader below may say what it found.
      EXPECT_EQ(CountOf(capture.Text(), "source\\windows\\"), c.lines.size()) << capture.Text();
      for (const char* line : c.lines)
        EXPECT_NE(capture.Text().find(line), std::string::npos) << line << "\n" << capture.Text();
      // A start that cannot see the folder changes nothing in it.
      if (c.listingFault != 0) {
        EXPECT_EQ(mFolder.Files(), folder);
      }
    }
    EXPECT_EQ(NamesOf(manager), c.players);
    EXPECT_EQ(manager->GetCurrentName(), c.current);
    for (const auto& [name, note] : c.notes) {
      ASSERT_TRUE(manager->Select(name));
      EXPECT_EQ(Current()->note, note) << ToUtf8(name);
    }
    for (const auto& [name, bytes] : c.otherFiles) {
      if (name.find(deleted) == std::string::npos)
        EXPECT_EQ(cTempFolder::ReadFile(mFolder.Path() + "/" + name), bytes) << name;
      else
        EXPECT_FALSE(fs::exists(mFolder.Path() + "/" + name)) << name;
    }
    services.reset();
    cDebugCapture capture;
    services = MakeManager(manager);
    EXPECT_EQ(NamesOf(manager), c.players);
    EXPECT_EQ(CountOf(capture.Text(), "source\\windows\\"), c.linesAtNextStart) << capture.Text();
  }
}

TEST_F(ProfileManagerTest, FileNamesDecodeToTheNamesTheyWereMadeFrom) {
  const std::u16string names[] = {u"Bob", u"d", u"\u041F", u"Zo\u00eb 2", u"\u6f22\u5b57", u"\U0001F600x", u"~{|}"};
  for (const std::u16string& name : names) {
    std::u16string decoded;
    EXPECT_TRUE(cProfile::DecodeName(cProfile::EncodeName(name), decoded)) << cProfile::EncodeName(name);
    EXPECT_EQ(decoded, name) << cProfile::EncodeName(name);
  }
  // Control characters, bytes that are no UTF-8, zeros in front, signs and digits astray.
  for (const char* encoded : {"", "10", "-1", "0", "066", "-48", "66-", "6-6", "1x", "-0", "128", "--48-97"}) {
    std::u16string decoded;
    EXPECT_FALSE(cProfile::DecodeName(encoded, decoded)) << encoded;
  }
}

TEST_F(ProfileManagerTest, MissingListAtFirstStartIsSilent) {
  fs::remove(mFolder.ListPath());
  cProfileManager* manager = nullptr;
  cDebugCapture capture;
  const auto services = MakeManager(manager);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_FALSE(fs::exists(mFolder.ListPath() + ".bad"));
}

// "temp_file" taken by a folder makes every save fail before the old file is touched; a folder in
// the target's place makes the last step, the rename, fail.
TEST_F(ProfileManagerTest, SaveThatCannotBeWrittenKeepsTheOldFile) {
  SaveBob("first");
  ASSERT_TRUE(mManager->Create(u"Anna"));
  const std::string list = List();
  const std::string temporary = mFolder.Path() + "/temp_file";
  fs::create_directory(temporary);
  {
    cDebugCapture capture;
    EXPECT_FALSE(mManager->Save());
    EXPECT_NE(capture.Text().find("Could not save " + mFolder.Path() + "\\profiles.data"), std::string::npos);
  }
  EXPECT_EQ(List(), list);
  Current()->note = "second";
  EXPECT_FALSE(Current()->Save());
  EXPECT_TRUE(mManager->Select(u"Anna"));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), StringBytes("first"));

  fs::remove(temporary);
  fs::remove(mFolder.FileOf(u"Anna"));
  fs::create_directories(mFolder.FileOf(u"Anna") + "/inside");
  cDebugCapture capture;
  EXPECT_FALSE(Current()->Save());
  EXPECT_NE(capture.Text().find("Error: Could not save"), std::string::npos);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_TRUE(fs::is_directory(mFolder.FileOf(u"Anna")));
}

TEST_F(ProfileManagerTest, DamagedProfileFileIsKeptAsideAndThePlayerStartsAfresh) {
  ASSERT_TRUE(mManager->Create(u"Bob"));
  const std::string damaged = LittleEndian(20) + "cut";
  cTempFolder::WriteFile(mFolder.FileOf(u"Bob"), damaged);
  cDebugCapture capture;
  ASSERT_TRUE(mManager->Select(u"Bob"));
  EXPECT_NE(capture.Text().find("The profile of player Bob"), std::string::npos) << capture.Text();
  EXPECT_EQ(Current()->note, "");
  Current()->note = "new";
  ASSERT_TRUE(Current()->Save());
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), StringBytes("new"));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob") + ".bad"), damaged);
}

namespace {

// Keeps a word in the list and records what it hears.
class cRecordingHook : public cProfileDataHook {
 public:
  bool WriteData(cStream& stream) override { return stream.Write("HOOK", 4) == 4; }
  bool ReadData(cStream& stream) override {
    char word[4] = {};
    return stream.Read(word, 4) == 4 && std::string(word, 4) == "HOOK";
  }
  void OnCreated(cProfile* profile) override { heard.push_back(u"created " + profile->GetName()); }
  void OnRenamed(cProfile* profile, const std::u16string& oldName) override {
    heard.push_back(u"renamed " + oldName + u" " + profile->GetName());
  }
  void OnDeleted(cProfile* profile) override { heard.push_back(u"deleted " + profile->GetName()); }

  cNames heard;
};

}  // namespace

TEST_F(ProfileManagerTest, HookKeepsItsDataInTheListAndHearsEveryChange) {
  cRecordingHook hook;
  cProfileManager* manager = nullptr;
  const auto services = MakeManager(manager, &hook);
  ASSERT_TRUE(manager->Create(u"Bob"));
  ASSERT_TRUE(manager->Create(u"Anna"));
  ASSERT_TRUE(manager->Rename(u"Bob", u"Carl"));
  ASSERT_TRUE(manager->Delete(u"Anna"));
  EXPECT_EQ(hook.heard, (cNames{u"created Bob", u"created Anna", u"renamed Bob Carl", u"deleted Anna"}));
  EXPECT_EQ(List(),
            "PRFL" + LittleEndian(18) + "HOOK" + LittleEndian(1) + WideBytes(u"Carl") + LittleEndian(0));

  cProfileManager* restarted = nullptr;
  const auto restartedServices = MakeManager(restarted, &hook);
  EXPECT_EQ(NamesOf(restarted), cNames{u"Carl"});

  // The profile menu's rows reach the profile they show.
  int row = 0;
  auto* rowObject = reinterpret_cast<cGameObject*>(&row);
  restarted->SendEvent(u"Carl", rowObject);
  restarted->SendEvent(u"Nobody", rowObject);
  ASSERT_TRUE(restarted->Select(u"Carl"));
  EXPECT_EQ(Current()->event, rowObject);
}

// A player whose file or list entry cannot be written is refused, as a rename is: nothing of the
// player stays in the manager, with the hook or in the folder, and a start once the disk takes
// writes again finds the players of before. A file the name already had is an earlier player's
// progress: it stays as it was, and such a start finds its player as it would have before.
TEST_F(ProfileManagerTest, CreateThatCannotBeSavedLeavesNoPlayerBehind) {
  cRecordingHook hook;
  mServices.reset();
  mServices = MakeManager(mManager, &hook);
  SaveBob("Bob's notes");
  const cFolderFiles start = mFolder.Files();
  const cNames createdAndGone = {u"created Dora", u"deleted Dora"};
  const struct {
    const char* label;
    const char* blocked;  // a folder stands where this file is written
    const char* earlier;  // the note of a file the name already had, or none
    cNames heard;
  } cases[] = {
      {"list cannot be written", "profiles.data", nullptr, createdAndGone},
      {"player's file cannot be written", "temp_file", nullptr, {}},
      {"list cannot be written, a file taken over", "profiles.data", "an earlier Dora", createdAndGone},
      {"nothing can be written, a file taken over", "temp_file", "an earlier Dora", createdAndGone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFolder(mFolder.Path(), start);
    if (c.earlier != nullptr) cTempFolder::WriteFile(mFolder.FileOf(u"Dora"), StringBytes(c.earlier));
    cFolderFiles unchanged = mFolder.Files();
    unchanged.erase(c.blocked);
    hook.heard.clear();
    {
      const cWriteObstacle obstacle(mFolder.Path() + "/" + c.blocked);
      cDebugCapture capture;
      EXPECT_FALSE(mManager->Create(u"Dora"));
      EXPECT_EQ(mManager->GetRefusal(), eNameRefusal::kFileError);
      EXPECT_NE(capture.Text().find("Could not create player Dora"), std::string::npos) << capture.Text();
      EXPECT_EQ(capture.Text().find("Player \"Dora\" created"), std::string::npos) << capture.Text();
      EXPECT_EQ(Names(), cNames{u"Bob"});
      EXPECT_EQ(hook.heard, c.heard);
      EXPECT_EQ(mFolder.Files(c.blocked), unchanged);
    }
    cProfileManager* restarted = nullptr;
    cDebugCapture capture;
    const auto services = MakeManager(restarted, &hook);
    EXPECT_EQ(NamesOf(restarted), c.earlier != nullptr ? (cNames{u"Bob", u"Dora"}) : cNames{u"Bob"});
  }
}

namespace {

// The kill test's child stops itself just before the disk change with this number.
int sChangesBeforeKill = 0;

void KillWhenDue() {
  if (sChangesBeforeKill-- == 0) raise(SIGKILL);
}

// The names a list on disk holds; empty for no list.
cNames ListedNames(const std::string& list) {
  cMemoryStream bytes = MemoryStreamOf(list);
  bytes.Seek(0, cStream::kBegin);
  uint32_t magic = 0, version = 0, count = 0;
  cNames names;
  if (!ReadUInt32(bytes, magic) || !ReadUInt32(bytes, version) || !ReadUInt32(bytes, count)) return names;
  std::u16string name;
  for (uint32_t i = 0; i < count && ReadWideString(bytes, name); ++i) names.push_back(name);
  return names;
}

}  // namespace

// A process killed at any point of a change finds, at its next start, every player of the state
// before or after the change, each with the newest progress saved whole; once the list on disk
// shows the change, the state after it, so a deleted player never comes back. A change the disk
// refuses leaves the state before it, or a cut-short create. The child is killed before its
// first, second, ... change on disk until a run finishes the change or refuses it.
TEST_F(ProfileManagerTest, KillAtAnyPointLosesNoPlayerAndNoProgress) {
  SaveBob("Bob's notes");
  ASSERT_TRUE(mManager->Create(u"Anna"));
  ASSERT_TRUE(mManager->Select(u"Anna"));
  Current()->note = "Anna's notes";
  ASSERT_TRUE(mManager->Select(u"Bob"));
  const cFolderFiles before = mFolder.Files();
  // A profile current in this process would be saved when another start makes one current.
  mServices.reset();

  using cPlayers = std::map<std::u16string, std::string>;  // name, note
  const cPlayers old = {{u"Anna", "Anna's notes"}, {u"Bob", "Bob's notes"}};
  const cPlayers withNewDora = {{u"Anna", "Anna's notes"}, {u"Bob", "Bob's notes"}, {u"Dora", ""}};
  const struct {
    const char* label;
    std::function<bool(cProfileManager&)> change;
    cPlayers after;
    // A folder stands where this file is written, from before the start to the next start.
    const char* blocked = nullptr;
    // The players a cut may leave besides those before and after the change.
    std::optional<cPlayers> cutShort = std::nullopt;
  } cases[] = {
      {"rename",
       [](cProfileManager& manager) { return manager.Rename(u"Bob", u"Carl"); },
       {{u"Anna", "Anna's notes"}, {u"Carl", "Bob's notes"}}},
      {"delete", [](cProfileManager& manager) { return manager.Delete(u"Anna"); }, {{u"Bob", "Bob's notes"}}},
      {"create",
       [](cProfileManager& manager) { return manager.Create(u"Dora"); },
       {{u"Anna", "Anna's notes"}, {u"Bob", "Bob's notes"}, {u"Dora", ""}}},
      // A file set aside by an earlier delete of the name, whose removal failed, never comes back.
      {"create over a file left aside",
       [this](cProfileManager& manager) {
         LeaveAside(u"Dora");
         return manager.Create(u"Dora");
       },
       {{u"Anna", "Anna's notes"}, {u"Bob", "Bob's notes"}, {u"Dora", ""}}},
      {"rename onto a file left aside",
       [this](cProfileManager& manager) {
         LeaveAside(u"Dora");
         return manager.Rename(u"Bob", u"Dora");
       },
       {{u"Anna", "Anna's notes"}, {u"Dora", "Bob's notes"}}},
      {"progress save",
       [](cProfileManager&) {
         Current()->note = "Bob's newer notes";
         return Current()->Save();
       },
       {{u"Anna", "Anna's notes"}, {u"Bob", "Bob's newer notes"}}},
      // The new player's file goes again once the list cannot name the player; a cut before that
      // leaves a cut-short create, whose player a start keeps.
      {"create refused, the list cannot be written",
       [](cProfileManager& manager) { return manager.Create(u"Dora"); }, old, "profiles.data", withNewDora},
      {"create refused, nothing can be written",
       [](cProfileManager& manager) { return manager.Create(u"Dora"); }, old, "temp_file"},
  };
  const auto namesOf = [](const cPlayers& players) {
    cNames names;
    for (const auto& [name, note] : players) names.push_back(name);
    return names;
  };
  for (const auto& c : cases) {
    bool finished = false;
    for (int changes = 0; !finished; ++changes) {
      SCOPED_TRACE(testing::Message() << c.label << ", killed before change " << changes);
      ASSERT_LT(changes, 100);
      WriteFolder(mFolder.Path(), before);
      std::optional<cWriteObstacle> obstacle;
      if (c.blocked != nullptr) obstacle.emplace(mFolder.Path() + "/" + c.blocked);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        cProfileManager* manager = nullptr;
        std::unique_ptr<cSingletonList> services;
        {
          // A start that cannot save what it mended says so.
          cDebugCapture capture;
          services = MakeManager(manager);
        }
        sChangesBeforeKill = changes;
        SetFileChangeObserver(&KillWhenDue);
        _exit(c.change(*manager) ? 0 : 2);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      obstacle.reset();
      finished = WIFEXITED(status);
      ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
      if (finished) {
        EXPECT_EQ(WEXITSTATUS(status), c.blocked == nullptr ? 0 : 2);
      }
      const bool listShowsChange = namesOf(c.after) != namesOf(old) &&
                                   ListedNames(cTempFolder::ReadFile(mFolder.ListPath())) == namesOf(c.after);

      cProfileManager* restarted = nullptr;
      std::unique_ptr<cSingletonList> services;
      {
        cDebugCapture capture;
        services = MakeManager(restarted);
      }
      cPlayers found;
      for (const std::u16string& name : NamesOf(restarted)) {
        ASSERT_TRUE(restarted->Select(name));
        found[name] = Current()->note;
      }
      if (finished || listShowsChange) {
        EXPECT_EQ(found, c.after);
      } else {
        EXPECT_TRUE(found == old || found == c.after || found == c.cutShort) << testing::PrintToString(found);
      }
      // Whatever the start mended stays mended.
      services.reset();
      cDebugCapture capture;
      services = MakeManager(restarted);
      EXPECT_EQ(capture.Text(), "");
      EXPECT_EQ(NamesOf(restarted), namesOf(found));
    }
  }
}
