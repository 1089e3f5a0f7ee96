/*
 * Checks the per-level file and debugger texts, debugger output of formatted and overlong
 * messages, and that a disabled log writes nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "source/core/cLog.h"
#include "support/DebugCapture.h"

TEST(LogTest, LevelsGiveTheirFileAndDebuggerTexts) {
  const char* file = "sources\\win32\\cWin32Application";
  // Info is bare, warning adds a prefix, and error and abort add file(line); warning and error
  // file texts add '!', their debugger texts do not.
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
  LogAt(cLog::kError, "source\\directx\\cDirectXGraphics", 42, "texture %s failed (%i)", "wall", 3);
  EXPECT_EQ(capture.Text(), "source\\directx\\cDirectXGraphics(42): Error: texture wall failed (3)\n");

  capture.Clear();
  const std::string longMessage(5000, 'x');
  LogAt(cLog::kInfo, "", 0, "%s", longMessage.c_str());
  // A 5000-character message reaches the debugger cut to 999 characters plus the newline.
  EXPECT_EQ(capture.Text(), std::string(999, 'x') + "\n");
}

TEST(LogTest, DisabledLogWritesNothing) {
  cDebugCapture capture;
  GetLog()->SetEnabled(false);
  LogAt(cLog::kWarning, "", 0, "hidden");
  // Re-enabled before the check so a failed expectation cannot leave the log disabled for later
  // tests.
  GetLog()->SetEnabled(true);
  EXPECT_EQ(capture.Text(), "");
}
