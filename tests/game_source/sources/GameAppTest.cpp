#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "support/DebugCapture.h"
#include "support/TempFolder.h"

// The first location: the record's own, else "startup.txt" up to its first zero byte and taken
// as it is, else "location1"; a finished game starts again from a fresh record.
TEST(GameAppTest, FirstLocationComesFromTheRecordTheStartupFileOrTheDefault) {
  struct Case {
    const char* name;
    std::string current;
    bool finished;
    std::optional<std::string> startupFile;
    std::string expected;
  };
  const Case cases[] = {
      {"the record's location", "location2", false, "location3", "location2"},
      {"the startup file", "", false, "location2", "location2"},
      {"up to the first zero byte", "", false, std::string("location2\0location3", 19), "location2"},
      {"a line end stays part of the name", "", false, "location2\r\n", "location2\r\n"},
      {"an empty file", "", false, "", "location1"},
      {"a file starting with a zero byte", "", false, std::string("\0location2", 10), "location1"},
      {"no file", "", false, std::nullopt, "location1"},
      {"a finished game starts afresh", "location2", true, "location3", "location3"},
      {"a finished game without a file", "location2", true, std::nullopt, "location1"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cTempFolder folder;
    if (test.startupFile) cTempFolder::WriteFile("startup.txt", *test.startupFile);
    cDebugCapture log;
    cGameProgress progress;
    progress.currentLocation = test.current;
    progress.finished = test.finished;
    progress.gamesStarted = 4;
    progress.inventory = {{"key", 1}};
    EXPECT_EQ(ChooseFirstLocation(progress), test.expected);
    EXPECT_EQ(progress.finished, false);
    EXPECT_EQ(progress.gamesStarted, test.finished ? 5u : 4u);
    EXPECT_EQ(progress.inventory.empty(), test.finished);
    EXPECT_EQ(log.Text().find("Error"), std::string::npos) << log.Text();
  }
}
