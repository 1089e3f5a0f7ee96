/*
 * Checks that CreateMiniGame turns a name into a minigame object. For a registered name it builds
 * that type under the given parent, with its scene loaded and the window hidden. Any name that is
 * not matched exactly gives null and logs a warning. The registry is also compared with the game's
 * full list in order, so adding, dropping or reordering an entry makes a test fail.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "minigames/cMiniGamePhone.h"
#include "minigames/cMiniGameWire.h"
#include "source/impl/cGameScene.h"
#include "support/DebugCapture.h"
#include "support/cHeadlessGame.h"

TEST(MiniGameFactoryGlTest, CreatesRegisteredMinigamesByTheirWholeName) {
  cHeadlessGame game;
  cGameObject* location = new cGameObject("location1", game.Scene().GetDefaultCamera());
  // Each call builds a new object parented to location; the second "wire" below is a distinct
  // object, so nothing is cached or reused.
  cMiniGameForm* wire = CreateMiniGame("wire", location);
  ASSERT_NE(dynamic_cast<cMiniGameWire*>(wire), nullptr);
  EXPECT_EQ(wire->GetName(), "wire");
  EXPECT_EQ(wire->GetParent(), location);
  EXPECT_NE(wire->FindChild("cutter"), nullptr) << "the scene wire is applied";
  ASSERT_NE(wire->FindChild("camera"), nullptr);
  EXPECT_STREQ(wire->FindChild("camera")->TypeName(), "camera");
  // The minigame is made hidden and shows only once Open is called.
  EXPECT_FALSE(wire->IsVisible());

  cMiniGameForm* again = CreateMiniGame("wire", location);
  EXPECT_NE(again, nullptr);
  EXPECT_NE(again, wire);
  EXPECT_NE(dynamic_cast<cMiniGamePhone*>(CreateMiniGame("phone", location)), nullptr);
}

TEST(MiniGameFactoryGlTest, UnknownNamesGiveNullWithAWarningNamingTheLocation) {
  cHeadlessGame game;
  cGameObject* location = new cGameObject("location2", game.Scene().GetDefaultCamera());
  // Matching is exact: a case change, a trailing space and an empty name each fail the same way an
  // unknown name does.
  for (const char* name : {"Wire", "wire ", "", "no_such_game"}) {
    SCOPED_TRACE(name);
    cDebugCapture log;
    EXPECT_EQ(CreateMiniGame(name, location), nullptr);
    EXPECT_NE(log.Text().find(std::string("Unknown minigame '") + name + "' in location2"), std::string::npos) << log.Text();
  }
  // Failed creations add nothing under the location.
  EXPECT_EQ(location->GetChildren().size(), 0u);
}

// The game's table: every name at its index, each making a minigame of that name.
TEST(MiniGameFactoryGlTest, KnowsEveryMinigameOfTheGameInItsOrder) {
  const char* const names[] = {"hammer",   "statue",   "bag",          "connectors", "wire",        "key",
                               "periscope", "platens", "glass",        "globe",      "faces",       "tower",
                               "triangles", "picture", "skull",        "device",     "tube",        "fingers",
                               "terminal",  "l6_box",  "computer",     "code_enter1", "code_enter2", "l10_terminal",
                               "phone",     "safe",    "fan",          "lock"};
  cHeadlessGame game;
  const cMiniGameFactory::cRegistry& registry = cMiniGameFactory::Instance()->Registry();
  // The list holds 28 names, with "wire" at index 4. A registry of any other size fails here,
  // before the per-name checks.
  EXPECT_EQ(registry.Size(), std::size(names));
  cGameObject* location = new cGameObject("location1", game.Scene().GetDefaultCamera());
  for (size_t index = 0; index < std::size(names); ++index) {
    SCOPED_TRACE(names[index]);
    EXPECT_EQ(registry.IndexOf(names[index]), int32_t(index));
    cMiniGameForm* minigame = CreateMiniGame(names[index], location);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetName(), names[index]);
  }
}
