#include <gtest/gtest.h>

#include <string>

#include "platform/system/PlatformLog.h"
#include "source/core/cLog.h"
#include "support/DebugCapture.h"

namespace {

// The platform layer's messages read the same whether the engine's log carries them or not, and
// the same as the engine's own messages.
TEST(LogRoutingTest, PlatformMessagesReadAsTheLogsOwnBeforeAndAfterRouting) {
  const char* file = "platform\\render\\cRenderDevice";
  for (int level : {kPlatformInfo, kPlatformWarning, kPlatformError}) {
    cDebugCapture capture;
    LogAt(level, file, 0, "vertex format %x cannot be drawn", 0x102u);
    const std::string engineText = capture.Text();

    capture.Clear();
    PlatformLog(level, file, 0, "vertex format %x cannot be drawn", 0x102u);
    EXPECT_EQ(capture.Text(), engineText) << "level " << level << ", no sink";

    RoutePlatformLogToEngineLog();
    capture.Clear();
    PlatformLog(level, file, 0, "vertex format %x cannot be drawn", 0x102u);
    SetPlatformLogSink({});
    EXPECT_EQ(capture.Text(), engineText) << "level " << level << ", routed";
  }
}

}  // namespace
