/*
 * Checks the saved progress record in three ways: its exact bytes against SampleProgressBytes, and
 * write-then-read round trips for an empty, a sample and a wide record. Further tests cover
 * inventory count changes, the new-game reset and the rejection of cut or oversized records. They
 * also cover clamping of the hint charge and the byte-swapped layout. The profile tests tie the
 * global `currentProgress` to the player cProfileManager selects, and check which files are
 * written. DataOf views a cGameProgress as its cProgressData base, so == compares the data but not
 * the player's name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "source/windows/cProfileManager.h"
#include "sources/cGameProgress.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"
#include "support/ProfileFixtures.h"
#include "support/ProfileFolder.h"

namespace {

ObjectRecord Object(const std::string& name, std::vector<ObjectRecord> children, bool enabled, bool visible,
                    const std::string& motion, const std::string& animation) {
  return {name, std::move(children), enabled, visible, motion, animation};
}

// The scenario bytes are written into the record's stream, which is then rewound to its beginning.
// The size is cast to uint32_t because Write takes a 32-bit length.
LocationRecord Location(const std::string& state, const std::string& scenario, ObjectRecord root) {
  LocationRecord record;
  record.stateName = state;
  record.scenario.Write(scenario.data(), static_cast<uint32_t>(scenario.size()));
  record.scenario.Seek(0, cStream::kBegin);
  record.root = std::move(root);
  return record;
}

// The record SampleProgressBytes holds.
cProgressData SampleProgress() {
  cProgressData progress;
  progress.currentLocation = "location1";
  // A negative count ("coin" -1) is kept in the record as written.
  progress.inventory = {{"key", 1}, {"coin", -1}};
  const ObjectRecord knob = Object("knob", {}, true, false, "turn", "");
  progress.locations["location1"] = Location(
      "open", "\x01\x02", Object("", {Object("door", {knob}, true, true, "", "open")}, false, false, "", ""));
  // 0x01020304 has four distinct bytes, so the byte-swap test can tell whether an entry was
  // turned.
  progress.mapEntries = {2, 0x01020304};
  progress.panelVisible = true;
  progress.linesFound = 3;
  progress.pageObjects = 5;
  progress.collecting = true;
  progress.ispyRemaining = {"cup", "book"};
  progress.ispyPage = "ispy_page1";
  progress.musicTrack = "track01";
  progress.aims = {{"open_door", 2}, {"find_key", 1}};
  progress.aimTexts = {{"find_key", u"\u041d\u0430\u0439\u0434\u0438 \u043a\u043b\u044e\u0447"}};
  progress.hintCharge = 0.5f;
  progress.helpShown = {{"map", true}};
  progress.cursorObjects = {"location1.key"};
  progress.gamesStarted = 2;
  progress.ispyHelpShown = true;
  progress.loopedSounds = {"vents"};
  return progress;
}

// More of everything: keys outside ASCII, deeper objects, long scenario bytes, the extremes of
// every number, texts outside the basic plane.
cProgressData WideProgress() {
  cProgressData progress = SampleProgress();
  progress.inventory.push_back({"rope", std::numeric_limits<int32_t>::min()});
  ObjectRecord deep = Object("leaf", {}, false, true, "sway", "");
  // Each level holds two copies of the one below, so five levels give 32 "leaf" objects under
  // "level4".
  for (int level = 0; level < 5; ++level)
    deep = Object("level" + std::to_string(level), {deep, deep}, true, false, "", "idle");
  progress.locations["zebra"] =
      Location("", std::string(300, '\xAB'), Object("", {deep}, false, false, "", ""));
  progress.locations
      ["\xC3\xA9"
       "cole"] = Location("s", "", Object("", {}, false, false, "", ""));
  // A location may have an empty name; it must round-trip like any other.
  progress.locations[""] = Location("", "", Object("", {}, false, false, "", ""));
  progress.mapEntries = {0, 0xFFFFFFFF};
  progress.aims["zz"] = 0xFFFFFFFF;
  progress.aimTexts["\xE9\x8D\xB5"] = u"\u9375 \U0001F511";
  progress.aimTexts["empty"] = u"";
  progress.helpShown["arrow"] = false;
  progress.hintCharge = 1.0f;
  progress.pageOpen = true;
  progress.finished = true;
  progress.linesFound = 0xFFFFFFFF;
  progress.ispyRemaining.push_back("");
  return progress;
}

// Expects the write to succeed and returns the exact bytes written.
std::string Written(const cProgressData& progress) {
  cMemoryStream stream;
  EXPECT_TRUE(progress.Write(stream));
  return BytesOf(stream);
}

cProgressData& DataOf(cGameProgress& progress) { return progress; }

}  // namespace

TEST(GameProgressTest, WritesItsFieldsInOrderAndReadsThemBack) {
  EXPECT_EQ(Written(SampleProgress()), SampleProgressBytes());

  const cProgressData records[] = {cProgressData(), SampleProgress(), WideProgress()};
  for (const cProgressData& written : records) {
    // The stream is rewound first because reading starts at its current position.
    cMemoryStream stream = MemoryStreamOf(Written(written));
    stream.Seek(0, cStream::kBegin);
    cGameProgress read;
    EXPECT_TRUE(read.Read(stream));
    EXPECT_TRUE(DataOf(read) == written) << testing::PrintToString(Written(written));
  }

  // Map keys go in unsigned byte order: "zebra" (0x7A) before "école" (0xC3).
  const std::string wide = Written(WideProgress());
  EXPECT_LT(wide.find(StringBytes("zebra")), wide.find(StringBytes("\xC3\xA9"
                                                                   "cole")));
  // A record without locations has the count 0 there.
  EXPECT_EQ(Written(cProgressData()).substr(4, 8), LittleEndian(0) + LittleEndian(0));
}

TEST(GameProgressTest, EmptyStreamGivesANewGamesRecord) {
  cGameProgress progress;
  progress.SetName(u"Bob");
  DataOf(progress) = SampleProgress();
  cMemoryStream empty;
  // An empty stream counts as a successful read. It resets the data to a new game's but keeps the
  // player's name.
  EXPECT_TRUE(progress.Read(empty));
  EXPECT_TRUE(DataOf(progress) == cProgressData());
  EXPECT_EQ(progress.GetName(), u"Bob");
}

TEST(GameProgressTest, InventoryCountsChangeInPlace) {
  using cInventory = std::vector<cProgressData::InventoryEntry>;
  const struct {
    cInventory before;
    std::string item;
    int32_t delta;
    cInventory after;
  } cases[] = {
      {{}, "key", 1, {{"key", 1}}},
      {{{"key", 1}}, "key", -1, {}},
      {{}, "key", -1, {{"key", -1}}},
      {{{"coin", 2}, {"key", 1}}, "coin", 3, {{"coin", 5}, {"key", 1}}},
      {{{"coin", 2}, {"key", 1}}, "coin", -2, {{"key", 1}}},
      {{{"coin", 2}}, "key", 1, {{"coin", 2}, {"key", 1}}},
      {{{"key", std::numeric_limits<int32_t>::max()}},
       "key",
       1,
       {{"key", std::numeric_limits<int32_t>::max()}}},
  };
  for (const auto& c : cases) {
    cGameProgress progress;
    progress.inventory = c.before;
    progress.ChangeInventoryCount(c.item, c.delta);
    EXPECT_EQ(progress.inventory, c.after) << c.item << " " << c.delta;
  }
}

TEST(GameProgressTest, NewGameKeepsTheNameAndCountsTheGame) {
  cGameProgress progress;
  progress.SetName(u"Bob");
  DataOf(progress) = WideProgress();
  progress.gamesStarted = 3;
  // Everything is reset except gamesStarted, which goes from 3 to 4, and the name.
  progress.ResetForNewGame();
  cProgressData expected;
  expected.gamesStarted = 4;
  EXPECT_TRUE(DataOf(progress) == expected);
  EXPECT_EQ(progress.GetName(), u"Bob");
}

// Every cut of a valid record, and counts no stream could hold, give a new game's record and false.
TEST(GameProgressTest, DamagedRecordGivesANewGamesRecord) {
  const std::string sample = SampleProgressBytes();
  std::vector<std::string> damaged;
  // Every prefix shorter than the full sample must be rejected.
  for (size_t length = 1; length < sample.size(); ++length) damaged.push_back(sample.substr(0, length));
  // The current location "l", zero inventory entries, then one location named "loc" with an empty
  // state name. Each damaged case below appends the next field with an impossible length.
  const std::string location =
      StringBytes("l") + LittleEndian(0) + LittleEndian(1) + StringBytes("loc") + StringBytes("");
  const std::string huge = LittleEndian(0xFFFFFFFF);
  damaged.push_back(StringBytes("l") + huge);                                         // inventory
  damaged.push_back(StringBytes("l") + LittleEndian(0) + huge);                       // locations
  damaged.push_back(location + huge);                                                 // scenario bytes
  damaged.push_back(location + LittleEndian(0) + StringBytes("") + huge);             // children
  // A root name length of 0x7FFFFFFF, followed by only four bytes.
  damaged.push_back(location + LittleEndian(0) + LittleEndian(0x7FFFFFFF) + "root");  // root name
  const std::string aimText = WideBytes(u"\u041d\u0430\u0439\u0434\u0438 \u043a\u043b\u044e\u0447");
  const size_t aimTextAt = sample.find(aimText);
  // The Russian aim text's length is replaced by 0xFFFFFFFF, and below by 0x80000001. The rest of
  // the record is unchanged.
  damaged.push_back(sample.substr(0, aimTextAt) + huge + sample.substr(aimTextAt + 4));
  damaged.push_back(sample.substr(0, aimTextAt) + LittleEndian(0x80000001) + sample.substr(aimTextAt + 4));
  // Object records nested past any scene's depth.
  std::string nested = location + LittleEndian(0);
  // Each "o" object claims one child, reaching kMaxDepth + 2 levels. The 4000 zero bytes keep the
  // stream from ending first, so only the depth limit can reject it.
  for (int level = 0; level <= ObjectRecord::kMaxDepth + 1; ++level)
    nested += StringBytes("o") + LittleEndian(1);
  damaged.push_back(nested + std::string(4000, '\0'));

  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
    cGameProgress progress;
    progress.SetName(u"Bob");
    DataOf(progress) = SampleProgress();
    cMemoryStream stream = MemoryStreamOf(bytes);
    stream.Seek(0, cStream::kBegin);
    // A failed read returns false and resets the data, but the name set before it stays.
    EXPECT_FALSE(progress.Read(stream));
    EXPECT_TRUE(DataOf(progress) == cProgressData());
    EXPECT_EQ(progress.GetName(), u"Bob");
  }
}

TEST(GameProgressTest, HintChargeIsReadIntoItsRange) {
  const std::string sample = SampleProgressBytes();
  // 0x3F000000 is 0.5f, the sample's charge, as IEEE-754 bits. It locates the charge field in the
  // bytes.
  const size_t chargeAt = sample.find(LittleEndian(0x3F000000));
  const struct {
    uint32_t bits;
    float charge;
  } cases[] = {{0x7FC00000, 0.0f}, {0x40000000, 1.0f}, {0xBF800000, 0.0f}, {0x3E800000, 0.25f}};
  for (const auto& c : cases) {
    cMemoryStream stream =
        MemoryStreamOf(sample.substr(0, chargeAt) + LittleEndian(c.bits) + sample.substr(chargeAt + 4));
    stream.Seek(0, cStream::kBegin);
    cGameProgress progress;
    ASSERT_TRUE(progress.Read(stream));
    EXPECT_EQ(progress.hintCharge, c.charge) << std::hex << c.bits;
  }
}

// Under the packing flag the counts turn; the travel map's entries and the aims' states do not.
TEST(GameProgressTest, ByteSwappedRecordKeepsMapEntriesAndAimStatesAsTheyAre) {
  cByteSwapScope swapped;
  const std::string bytes = Written(SampleProgress());
  // The first field is the length of "location1", 9, written big-endian under the flag.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0\x09", 4));
  // The map entry count 2 is swapped, but the entries 2 and 0x01020304 after it stay
  // little-endian.
  EXPECT_NE(bytes.find(std::string("\0\0\0\x02", 4) + LittleEndian(2) + LittleEndian(0x01020304)),
            std::string::npos);
  // The aim's name bytes (its length dropped) are followed by its state 1, still little-endian.
  EXPECT_NE(bytes.find(StringBytes("find_key").substr(4) + LittleEndian(1)), std::string::npos);
}

namespace {

class GameProgressProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    mManager = new cProfileManager(mServices);
    // The factory makes each player's record a cGameProgress.
    mManager->Init([] { return std::make_unique<cGameProgress>(); }, nullptr, 18);
  }

  cProfileFolder mFolder;
  cSingletonList mServices;
  cProfileManager* mManager = nullptr;
};

}  // namespace

TEST_F(GameProgressProfileTest, CurrentProgressFollowsTheCurrentPlayerAndEndsWithIt) {
  ASSERT_TRUE(mManager->Create(u"Bob"));
  ASSERT_TRUE(mManager->Create(u"Anna"));
  // No player is selected yet, so there is no current progress.
  EXPECT_EQ(currentProgress, nullptr);
  ASSERT_TRUE(mManager->Select(u"Bob"));
  ASSERT_NE(currentProgress, nullptr);
  EXPECT_EQ(currentProgress->GetName(), u"Bob");
  DataOf(*currentProgress) = SampleProgress();

  // Switching to Anna saves Bob's record to his file, in the sample's exact bytes.
  ASSERT_TRUE(mManager->Select(u"Anna"));
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob")), SampleProgressBytes());
  EXPECT_EQ(currentProgress->GetName(), u"Anna");
  ASSERT_TRUE(mManager->Select(u"Bob"));
  EXPECT_TRUE(DataOf(*currentProgress) == SampleProgress());

  // Deleting the selected player clears the current progress.
  ASSERT_TRUE(mManager->Delete(u"Bob"));
  EXPECT_EQ(currentProgress, nullptr);
}

TEST_F(GameProgressProfileTest, DamagedProgressFileIsKeptAsideAndThePlayerStartsANewGame) {
  ASSERT_TRUE(mManager->Create(u"Bob"));
  // A 40-byte prefix of a valid record cannot be read.
  const std::string damaged = SampleProgressBytes().substr(0, 40);
  cTempFolder::WriteFile(mFolder.FileOf(u"Bob"), damaged);
  cDebugCapture capture;
  // Selecting still succeeds. It logs a message naming the player, starts a new game's record and
  // copies the damaged bytes to a ".bad" file.
  ASSERT_TRUE(mManager->Select(u"Bob"));
  EXPECT_NE(capture.Text().find("The profile of player Bob"), std::string::npos) << capture.Text();
  ASSERT_NE(currentProgress, nullptr);
  EXPECT_TRUE(DataOf(*currentProgress) == cProgressData());
  EXPECT_EQ(cTempFolder::ReadFile(mFolder.FileOf(u"Bob") + ".bad"), damaged);
}

// A player an older list kept under a name no new player may take (a control character, a name
// of more bytes than the files beside a player's own leave room for) still has the progress
// saved; a record without a name, or with one whose file name would pass 255 bytes, has no file
// and tries none. "z" is 122, "a" 97: 81 "z" and "aa" make 247 digits, with ".profile" 255 bytes.
TEST_F(GameProgressProfileTest, ProgressIsSavedUnderEveryNameAFileCanHold) {
  const std::u16string longest = std::u16string(81, u'z') + u"aa", tooLong = std::u16string(82, u'z') + u"a";
  const struct {
    std::u16string name;
    bool saved;
  } cases[] = {{u"Bob", true}, {u"Tab\tby", true}, {longest, true}, {u"", false}, {tooLong, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    // The expected file name is the encoded player name plus the profile extension.
    const std::string fileName = cProfile::EncodeName(c.name) + cProfile::kExtension;
    cGameProgress progress;
    progress.SetName(c.name);
    cDebugCapture capture;
    progress.SaveIfNamed();
    // Neither the saved cases nor the skipped ones may log anything.
    EXPECT_EQ(capture.Text(), "") << "no save that fails";
    std::error_code error;
    EXPECT_EQ(std::filesystem::exists(mFolder.Path() + "/" + fileName, error), c.saved) << fileName.size();
  }
  EXPECT_EQ((cProfile::EncodeName(longest) + cProfile::kExtension).size(), 255u);
}
