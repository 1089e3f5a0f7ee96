/*
 * Checks the engine log's text formats, its length cut, its on/off switch, how it numbers and
 * rotates log files, the file it writes with start and end banners, its fallback folders and its
 * abort path. Format cases call cLog's static FileText and DebuggerText directly, while message
 * cases go through LogAt and read what cDebugCapture collected. The rotation and file tests create
 * and read files by bare name inside a cTempFolder, and the log's own file names resolve in that
 * same folder. Configuration is set before any log is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "support/DebugCapture.h"
#include "support/TempFolder.h"

// Warning and Error add "!" only in the file text. Error and abort lead with "file(line): ", while
// info and warning carry neither. Abort text is the same in both outputs.
TEST(LogTest, LevelsGiveTheirFileAndDebuggerTexts) {
  const char* file = "sources\\win32\\cWin32Application";
  struct {
    int level;
    std::string fileText, debuggerText;
  } cases[] = {
      {cLog::kInfo, "Missing\n", "Missing\n"},
      {cLog::kWarning, "Warning: Missing!\n", "Warning: Missing\n"},
      {cLog::kError, "sources\\win32\\cWin32Application(328): Error: Missing!\n",
       "sources\\win32\\cWin32Application(328): Error: Missing\n"},
      {cLog::kAbort, "sources\\win32\\cWin32Application(328): PROGRAM ABORTING! Missing\n",
       "sources\\win32\\cWin32Application(328): PROGRAM ABORTING! Missing\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cLog::FileText(c.level, file, 328, "Missing"), c.fileText);
    EXPECT_EQ(cLog::DebuggerText(c.level, file, 328, "Missing"), c.debuggerText);
  }
}

TEST(LogTest, MessagesReachTheDebuggerFormattedAndCut) {
  cDebugCapture capture;
  // The printf arguments are formatted first, then file(42) and the level word are put in front of
  // the message.
  LogAt(cLog::kError, "source\\directx\\cDirectXGraphics", 42, "texture %s failed (%i)", "wall", 3);
  EXPECT_EQ(capture.Text(), "source\\directx\\cDirectXGraphics(42): Error: texture wall failed (3)\n");

  capture.Clear();
  // A 5000-character message comes out as 999 characters plus the newline, so overlong text is cut
  // rather than dropped.
  const std::string longMessage(5000, 'x');
  LogAt(cLog::kInfo, "", 0, "%s", longMessage.c_str());
  EXPECT_EQ(capture.Text(), std::string(999, 'x') + "\n");
}

TEST(LogTest, DisabledLogWritesNothing) {
  cDebugCapture capture;
  // GetLog is shared by every test, so it is switched back on before the check, and a failed
  // expectation cannot leave it off.
  GetLog()->SetEnabled(false);
  LogAt(cLog::kWarning, "", 0, "hidden");
  GetLog()->SetEnabled(true);
  EXPECT_EQ(capture.Text(), "");
}

namespace {

// One rotation scenario: the files written before MakeLogFileName runs, the name it should return,
// and the folder's files and their contents afterwards.
struct cRotationCase {
  const char* label;
  std::vector<std::string> existing;  // each file holds its own name
  std::string newName;
  std::map<std::string, std::string> after;  // file name -> content
};

// Maps each file to its contents, so a renamed file shows up as its new name mapped to its old
// name.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = cTempFolder::ReadFile(entry.path().string());
  }
  return files;
}

// The expected folder when rotation touches nothing: each file still holds its own name.
std::map<std::string, std::string> Unchanged(const std::vector<std::string>& names) {
  std::map<std::string, std::string> files;
  for (const std::string& name : names) files[name] = name;
  return files;
}

}  // namespace

// Only names of the exact form vt2_<n>.txt count. The four highest numbers are kept, renumbered 0
// to 3 in numeric order, and the returned name takes the next number. For example, 1, 2, 3, 9, 10
// and 100 keep 3, 9, 10 and 100 as vt2_0 to vt2_3 and return vt2_4. No case expects the returned
// file to exist afterwards.
TEST(LogRotationTest, NumbersTheNewLogAfterAtMostFourOlderOnes) {
  const std::vector<std::string> threeLogs = {"vt2_0.txt", "vt2_1.txt", "vt2_2.txt"};
  // These are near misses on the pattern: a non-number, a leading zero, another extension, another
  // prefix and an empty number. None of them is renamed or removed.
  const std::vector<std::string> strays = {"vt2_old.txt", "vt2_01.txt", "vt2_1.log", "other_0.txt", "vt2_.txt"};
  const std::vector<cRotationCase> cases = {
      {"no logs", {}, "vt2_0.txt", {}},
      {"three logs", threeLogs, "vt2_3.txt", Unchanged(threeLogs)},
      {"five logs",
       {"vt2_0.txt", "vt2_1.txt", "vt2_2.txt", "vt2_3.txt", "vt2_4.txt"},
       "vt2_4.txt",
       {{"vt2_0.txt", "vt2_1.txt"}, {"vt2_1.txt", "vt2_2.txt"}, {"vt2_2.txt", "vt2_3.txt"}, {"vt2_3.txt", "vt2_4.txt"}}},
      {"gap", {"vt2_0.txt", "vt2_2.txt"}, "vt2_2.txt", {{"vt2_0.txt", "vt2_0.txt"}, {"vt2_1.txt", "vt2_2.txt"}}},
      {"numeric order",
       {"vt2_10.txt", "vt2_9.txt", "vt2_2.txt", "vt2_3.txt", "vt2_1.txt", "vt2_100.txt"},
       "vt2_4.txt",
       {{"vt2_0.txt", "vt2_3.txt"}, {"vt2_1.txt", "vt2_9.txt"}, {"vt2_2.txt", "vt2_10.txt"}, {"vt2_3.txt", "vt2_100.txt"}}},
      {"other files left alone", strays, "vt2_0.txt", Unchanged(strays)},
  };
  for (const cRotationCase& test : cases) {
    SCOPED_TRACE(test.label);
    // Each case gets a fresh folder, so files from one case cannot reach the next.
    cTempFolder folder;
    for (const std::string& name : test.existing) cTempFolder::WriteFile(name, name);
    EXPECT_EQ(cLog::MakeLogFileName("vt2"), test.newName);
    EXPECT_EQ(FilesIn(folder.Path()), test.after);
  }
}

namespace {

// Matches a timestamp shaped like the C library's asctime text without its newline. Both banners
// use it.
const std::string kDate = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}";

// A log of its own in a temporary working folder, with a second folder as log_directory.
class LogFileTest : public testing::Test {
 protected:
  // Sets short_name, which becomes the banner title and file prefix, and sets log_directory to a
  // second folder in engine path form. The fixture's log already exists at this point, but no test
  // opens it before this runs.
  void SetUp() override {
    std::filesystem::create_directory(LogDirectory());
    GetConfig()->Set("short_name", "vt2");
    GetConfig()->Set("log_directory", ToEnginePath(LogDirectory()));
  }
  std::string LogDirectory() const { return mWorking.Path() + "/fallback"; }

  cTempFolder mWorking;
  // The fixture's logs register with this list. DeleteSingletons on it closes them, and closing
  // writes the end banner.
  cSingletonList mServices;
  cLog* mLog = new cLog(mServices);
};

}  // namespace

// A write before Open reaches no file. The file starts with the title banner and a blank line, and
// deleting the services adds a blank line and the end banner.
TEST_F(LogFileTest, FileHoldsTheBannersAndTheMessagesAfterOpen) {
  mLog->Write(cLog::kInfo, "", 0, "before open");
  mLog->Open();
  mLog->Write(cLog::kWarning, "", 0, "Missing");
  mLog->Write(cLog::kError, "sources\\win32\\cWin32Application", 328, "No window");
  mServices.DeleteSingletons();

  const std::string text = cTempFolder::ReadFile("vt2_0.txt");
  EXPECT_TRUE(std::regex_match(text, std::regex("======== vt2 Log: " + kDate + " ========\n\n"
                                                "Warning: Missing!\n"
                                                "sources\\\\win32\\\\cWin32Application\\(328\\): Error: No window!\n"
                                                "\n======== vt2 Log end: " + kDate + " ========\n")))
      << text;
}

TEST_F(LogFileTest, FallsBackToTheLogDirectoryAndElseOnlyToTheDebugger) {
  // Root may write anywhere, but nobody can open a folder as a file.
  std::filesystem::create_directory("vt2_0.txt");
  // A folder named vt2_0.txt blocks the working folder, so Open falls back to log_directory. Path
  // reports that location in backslash engine form.
  mLog->Open();
  mLog->Write(cLog::kInfo, "", 0, "in the fallback");
  EXPECT_EQ(mLog->Path(), ToEnginePath(LogDirectory()) + "\\vt2_0.txt");
  EXPECT_NE(cTempFolder::ReadFile(LogDirectory() + "/vt2_0.txt").find("in the fallback\n"), std::string::npos);

  // Once the fallback is blocked as well, the log opens no file but still writes to the debugger.
  std::filesystem::remove(LogDirectory() + "/vt2_0.txt");
  std::filesystem::create_directory(LogDirectory() + "/vt2_0.txt");
  cLog* unwritable = new cLog(mServices);
  unwritable->Open();
  cDebugCapture capture;
  unwritable->Write(cLog::kInfo, "", 0, "still seen");
  EXPECT_EQ(capture.Text(), "still seen\n");
}

TEST(LogDeathTest, AbortEndsTheProcessWithCodeOneAfterTheEndBanner) {
  // Forked without a new image, so the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // The child writes vt2_0.txt into this folder, and the parent reads it after the child exits.
  cTempFolder folder;
  GetConfig()->Set("short_name", "vt2");
  EXPECT_EXIT(
      {
        GetLog()->Open();
        LogAt(cLog::kAbort, "source\\directx\\cDirectXGraphics", 7, "no device");
      },
      testing::ExitedWithCode(1), "PROGRAM ABORTING! no device");
  // Sets the style back to threadsafe for later death tests in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");

  // The abort line must be the last message before the end banner, so kAbort writes the banner
  // before exiting with code 1.
  const std::string text = cTempFolder::ReadFile("vt2_0.txt");
  EXPECT_TRUE(std::regex_search(text, std::regex("source\\\\directx\\\\cDirectXGraphics\\(7\\): PROGRAM ABORTING! "
                                                 "no device\n\n======== vt2 Log end: " + kDate + " ========\n$")))
      << text;
}
