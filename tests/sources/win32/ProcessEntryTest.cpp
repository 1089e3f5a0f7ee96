/*
 * Tests the process entry helpers through tables of cases: splitting and joining command lines,
 * picking the language and its localisation folder, reading the frame limit, choosing the working
 * folder and switching off composition. RunProcessEntry is checked through RecordingGameEntry,
 * which copies what it is handed into the shared gEntry. Each case therefore resets gEntry before
 * the call and reads it afterwards. Cases that need files or folders first construct their own
 * cTempFolder and then make their entries.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/FileSystem.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/ProcessEntry.h"
#include "support/TempFolder.h"

namespace {

using Words = std::vector<std::string>;

// Wraps the out-parameter form of SplitCommandLine so that cases can compare a returned vector; a
// null text is passed through as it stands.
Words Split(const char* text) {
  Words words;
  SplitCommandLine(words, text);
  return words;
}

// What the game entry saw.
struct cEntryRecord {
  cStartupInfo startupInfo;
  std::string currentFolder;
  std::string language;
};
// Shared between RecordingGameEntry and the working-folder test, and reset to {} before each run,
// so a run that never reaches the entry leaves empty values to compare.
cEntryRecord gEntry;

// Takes its copy while still inside the entry, so the folder and language are the ones set before
// the game starts; returning 42 lets the test check that RunProcessEntry passes on the entry's
// result.
int RecordingGameEntry(cStartupInfo* startupInfo) {
  gEntry = {*startupInfo, GetCurrentFolder(), GetLanguageName()};
  return 42;
}

enum class Entry { kFolder, kFile };
// Makes a folder, or a one-byte file, under the given name relative to the current folder. Cases
// use it to tell whether the code only checks that a name exists or also checks its kind.
void MakeEntry(const std::string& name, Entry kind) {
  if (kind == Entry::kFolder) {
    std::filesystem::create_directory(name);
  } else {
    cTempFolder::WriteFile(name, "x");
  }
}

}  // namespace

TEST(ProcessEntryTest, CommandLineSplitsIntoWords) {
  struct Case {
    const char* text;
    Words expected;
  };
  // A quote groups only at the start of a word and runs to the closing quote or to the end of the
  // text. For example, "x"y gives x and then y, because the closing quote ends the word. An empty
  // quoted pair gives no word, and null behaves like an empty text.
  const Case cases[] = {
      {"  a\tb\r\n", {"a", "b"}},
      {"\"my lang\"", {"my lang"}},
      {"-lang \"my lang\" x", {"-lang", "my lang", "x"}},
      {"\"\"", {}},
      {"", {}},
      {nullptr, {}},
      {"a\"b c\"", {"a\"b", "c\""}},   // quotes group only at the start of a word
      {"\"open to the end", {"open to the end"}},
      {"\"x\"y", {"x", "y"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text ? test.text : "null");
    EXPECT_EQ(Split(test.text), test.expected);
  }
}

TEST(ProcessEntryTest, ArgumentsSurviveTheRoundTripThroughTheCommandLine) {
  // Tab and newline inside an argument are separators to the splitter, so JoinCommandLine must
  // quote them for the split to give back the same words.
  const Words cases[] = {{}, {"-pack"}, {"-lang", "my lang"}, {"tab\there", "line\nfeed", "-frames", "3"}};
  for (const Words& arguments : cases) {
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    const std::string commandLine = JoinCommandLine(static_cast<int>(pointers.size()), pointers.data());
    EXPECT_EQ(Split(commandLine.c_str()), arguments) << commandLine;
  }
}

TEST(ProcessEntryTest, LanguageChoosesTheLocalisationFolder) {
  struct Case {
    const char* commandLine;
    std::vector<std::pair<std::string, Entry>> entries;
    const char* language;
    const char* folder;
  };
  // The folder is localization.<language> when an entry of that name exists, whether a folder or a
  // file, and plain localization otherwise. A -lang with nothing after it gives an empty language
  // and the plain folder, even though localization. exists. With two -lang options, the first one
  // wins.
  const Case cases[] = {
      {"-lang german", {{"localization.german", Entry::kFolder}}, "german", "localization.german"},
      {"-lang german", {{"localization.german", Entry::kFile}}, "german", "localization.german"},
      {"-lang german", {{"localization", Entry::kFolder}}, "german", "localization"},
      {"-x -lang", {{"localization.", Entry::kFolder}}, "", "localization"},
      {"-lang english -lang german",
       {{"localization.english", Entry::kFolder}, {"localization.german", Entry::kFolder}},
       "english",
       "localization.english"},
      {nullptr, {}, "", "localization"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.commandLine ? test.commandLine : "null");
    cTempFolder folder;
    for (const auto& [name, kind] : test.entries) MakeEntry(name, kind);
    ReadLanguageName(test.commandLine);
    EXPECT_EQ(GetLanguageName(), test.language);
    EXPECT_EQ(GetLocalizationFolder(), test.folder);
  }
}

TEST(ProcessEntryTest, FrameLimitIsTheNumberAfterTheFirstFramesOption) {
  struct Case {
    const char* commandLine;
    long frames;
  };
  // Only a number in its own word right after the first -frames counts, so -frames 5 -frames 7
  // gives 5. A missing, non-numeric, negative or =-joined value gives 0.
  const Case cases[] = {
      {"-frames 30", 30}, {"-loc test -frames 5 -frames 7", 5}, {"-frames", 0},    {"-frames many", 0},
      {"-frames -4", 0},  {"-frames=3", 0},                     {nullptr, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.commandLine ? test.commandLine : "null");
    EXPECT_EQ(ReadFrameLimit(test.commandLine), test.frames);
  }
}

TEST(ProcessEntryTest, WorkingFolderMovesToTheExecutableOnlyWithoutData) {
  // Reads the test binary's own folder through the Linux /proc/self/exe link and converts it with
  // ToEnginePath so that it compares equal to GetExecutableFolder.
  const std::string executableFolder =
      ToEnginePath(std::filesystem::canonical("/proc/self/exe").parent_path().string());
  ASSERT_EQ(GetExecutableFolder(), executableFolder);

  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Entry>> entries;
    bool staysHere;
  };
  // The working folder stays put when a data entry of either kind or a resources.dat file exists
  // there; it moves to the executable's folder only when neither is present.
  const Case cases[] = {
      {"a data folder, whatever it holds", {{"data", Entry::kFolder}}, true},
      {"a file named data", {{"data", Entry::kFile}}, true},
      {"only the archive", {{"resources.dat", Entry::kFile}}, true},
      {"neither", {{"other", Entry::kFolder}}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cTempFolder folder;
    for (const auto& [name, kind] : test.entries) MakeEntry(name, kind);
    gEntry = {};
    // The show command and the command line reach the entry's cStartupInfo unchanged, with no
    // parent window and singleInstance set, and -lang french is read before the entry runs.
    EXPECT_EQ(RunProcessEntry(nullptr, "-lang french", 5, RecordingGameEntry), 42);
    EXPECT_EQ(gEntry.currentFolder, test.staysHere ? ToEnginePath(folder.Path()) : executableFolder);
    EXPECT_EQ(gEntry.language, "french");
    EXPECT_EQ(gEntry.startupInfo.showCommand, 5);
    EXPECT_STREQ(gEntry.startupInfo.commandLine, "-lang french");
    EXPECT_EQ(gEntry.startupInfo.parentWindow, nullptr);
    EXPECT_TRUE(gEntry.startupInfo.singleInstance);
  }
}

TEST(ProcessEntryTest, CompositionGoesOffOnlyWithSeveralMonitors) {
  // Static so that the lambda can record into it without capturing anything; it is cleared for
  // each monitor count.
  static std::vector<bool> calls;
  for (const int monitors : {0, 1, 2, 3}) {
    calls.clear();
    SwitchOffCompositionOnMultipleMonitors(monitors, [](bool enable) { calls.push_back(enable); });
    // Two or more monitors give exactly one call, with false; zero or one monitor gives no call at
    // all.
    EXPECT_EQ(calls, monitors >= 2 ? std::vector<bool>{false} : std::vector<bool>{}) << monitors << " monitors";
  }
}
