/*
 * Checks where PlatformLog sends a formatted message. With no sink installed, the message goes to
 * the debugger output that cDebugCapture records, shaped by its level: info as it is, a warning
 * with a "Warning: " prefix, and an error prefixed with its file and line. With a sink installed,
 * the sink receives the level, file, line and formatted text of each call, and installing an empty
 * sink sends later messages back to the debugger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/PlatformLog.h"
#include "support/DebugCapture.h"

namespace {

// Copies of one sink call's arguments, kept so that they can be checked after the call has
// returned.
struct cLogged {
  int level;
  std::string file;
  int line;
  std::string message;
};

TEST(PlatformLogTest, WithoutASinkMessagesReachTheDebuggerInTheLogsForm) {
  struct {
    int level;
    std::string text;
  } cases[] = {
      {kPlatformInfo, "found 3 modes\n"},
      {kPlatformWarning, "Warning: found 3 modes\n"},
      {kPlatformError, "platform\\render\\cRenderDevice(12): Error: found 3 modes\n"},
  };
  for (const auto& c : cases) {
    // Each case gets its own capture, so its expectation sees only that case's line.
    cDebugCapture capture;
    PlatformLog(c.level, "platform\\render\\cRenderDevice", 12, "found %d %s", 3, "modes");
    EXPECT_EQ(capture.Text(), c.text) << "level " << c.level;
  }
}

TEST(PlatformLogTest, AnInstalledSinkTakesEveryFieldAndAnEmptyOneGivesBackTheDebugger) {
  std::vector<cLogged> logged;
  SetPlatformLogSink([&logged](int level, const char* file, int line, const std::string& message) {
    logged.push_back({level, file, line, message});
  });
  cDebugCapture capture;
  PlatformLog(kPlatformError, "platform\\render\\cEglContext", 7, "EGL display unavailable: %x", 0x3001);
  // A 5000-character argument shows that the message reaches the sink already cut to 999
  // characters.
  PlatformLog(kPlatformWarning, "platform\\render\\cTexture", 0, "%s", std::string(5000, 'x').c_str());
  SetPlatformLogSink({});
  PlatformLog(kPlatformInfo, "platform\\render\\cTexture", 0, "after");

  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].level, kPlatformError);
  EXPECT_EQ(logged[0].file, "platform\\render\\cEglContext");
  EXPECT_EQ(logged[0].line, 7);
  EXPECT_EQ(logged[0].message, "EGL display unavailable: 3001");
  // Cut where the engine's log cuts a message.
  EXPECT_EQ(logged[1].message, std::string(999, 'x'));
  // The two calls made while the sink was installed leave the capture empty, so only the line
  // after the reset appears here.
  EXPECT_EQ(capture.Text(), "after\n");
}

}  // namespace
