/*
 * Tests ChooseFirstLocation over a table of record states and startup.txt contents. Each case
 * builds a progress record with a known games count and inventory, writes the file or not, and
 * calls the function once. It then checks the returned name, that the record is no longer marked
 * finished, and that only a finished game counts one more game started and loses its inventory.
 * Logged errors are matched by text, and cases that expect none must log no "Error" at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "source/impl/cSceneResource.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"
#include "support/TempFolder.h"

// The first location: the record's own, else "startup.txt" up to its first zero byte, else
// "location1"; a finished game starts again from a fresh record. Blanks and line ends around a
// name go; a name that no scene has is logged and passed over, the record's as the file's.
TEST(GameAppTest, FirstLocationComesFromTheRecordTheStartupFileOrTheDefault) {
  // current is the record's location. A startupFile of nullopt means no file is written. logged is
  // the expected error text without its "Error: " prefix, or nullptr when no error may appear.
  struct Case {
    const char* name;
    std::string current;
    bool finished;
    std::optional<std::string> startupFile;
    std::string expected;
    const char* logged;
  };
  // Strings built with an explicit length (19, 10) keep their embedded zero byte; a plain literal
  // would end at it.
  const Case cases[] = {
      {"the record's location", "location2", false, "location3", "location2", nullptr},
      {"the startup file", "", false, "location2", "location2", nullptr},
      {"up to the first zero byte", "", false, std::string("location2\0location3", 19), "location2", nullptr},
      {"a line end as editors save it", "", false, "location2\r\n", "location2", nullptr},
      {"blanks around the name", "", false, " \tlocation3 \n\n", "location3", nullptr},
      {"a file naming no location", "", false, "nowhere\n", "location1",
       "startup.txt names the location 'nowhere', which does not exist"},
      {"a record naming no location", "nowhere", false, "location3\n", "location3",
       "The player's record names the location 'nowhere', which does not exist"},
      {"a record that kept a line end", "location2\n", false, std::nullopt, "location2", nullptr},
      {"an empty file", "", false, "", "location1", nullptr},
      {"a file of blanks", "", false, " \r\n", "location1", nullptr},
      {"a file starting with a zero byte", "", false, std::string("\0location2", 10), "location1", nullptr},
      {"no file", "", false, std::nullopt, "location1", nullptr},
      {"a finished game starts afresh", "location2", true, "location3", "location3", nullptr},
      {"a finished game without a file", "location2", true, std::nullopt, "location1", nullptr},
  };
  // Held for the whole loop, so location2 and location3 exist as scenes in every case, and
  // "nowhere" exists in none.
  const cHeldResource<cSceneResource> location2("location2", "");
  const cHeldResource<cSceneResource> location3("location3", "");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The folder and the log capture are declared inside the loop, so each case gets its own.
    cTempFolder folder;
    if (test.startupFile) cTempFolder::WriteFile("startup.txt", *test.startupFile);
    cDebugCapture log;
    cGameProgress progress;
    progress.currentLocation = test.current;
    progress.finished = test.finished;
    // Markers: a finished game must end with 5 games started and an empty inventory, and an
    // unfinished one keeps 4 and its key.
    progress.gamesStarted = 4;
    progress.inventory = {{"key", 1}};
    EXPECT_EQ(ChooseFirstLocation(progress), test.expected);
    EXPECT_EQ(progress.finished, false);
    EXPECT_EQ(progress.gamesStarted, test.finished ? 5u : 4u);
    EXPECT_EQ(progress.inventory.empty(), test.finished);
    if (test.logged != nullptr) {
      // The expected message must appear, right after "Error: ", somewhere in the captured log.
      EXPECT_NE(log.Text().find(std::string("Error: ") + test.logged), std::string::npos) << log.Text();
    } else {
      EXPECT_EQ(log.Text().find("Error"), std::string::npos) << log.Text();
    }
  }
}
