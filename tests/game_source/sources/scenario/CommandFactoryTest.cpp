/*
 * Checks the command factory's fixed keyword table: the exact list and its order, that the
 * registry maps each keyword to its position and rejects near misses, and that each keyword makes
 * a new, unstarted command that reports the same keyword.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sources/scenario/cCommandFactory.h"
#include "sources/scenario/cScenarioCommand.h"

TEST(CommandFactoryTest, RegistersEveryKeywordInOrderByExactBytes) {
  // The test pins this order: IndexOf must return each keyword's position in this list, e.g.
  // "click" at 7, so putting a keyword anywhere but the end moves every later index.
  const std::vector<std::string> keywords = {
      "addaim",       "addinventory", "additem",  "animation",   "animation_loop", "animation_stop", "changedialog",
      "click",        "click_but",    "delay",    "disable",     "disable_but",    "dropinventory",  "enable",
      "enable_but",   "hide",         "hide_but", "hidefade",    "hidefade_but",   "hint",           "isenabled",
      "isininventory", "isvisible",   "location", "game",        "music",          "removeaim",      "show",
      "show_but",     "showfade",     "showfade_but", "sound",   "sound_effects",  "soundloop",      "soundstop",
      "sublocation",  "state",        "command"};
  EXPECT_EQ(cCommandFactory::Keywords(), keywords);
  const cCommandFactory::cRegistry& registry = cCommandFactory::Instance()->Registry();
  EXPECT_EQ(registry.Size(), keywords.size());
  for (size_t index = 0; index < keywords.size(); ++index) EXPECT_EQ(registry.IndexOf(keywords[index]), int32_t(index));
  // Lookup is exact, byte for byte: another case, a leading or trailing space, the state's own
  // keyword and the empty string all miss, giving -1 and a null command.
  for (const char* unknown : {"Show", "show ", " show", "state_declaration", ""}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(registry.IndexOf(unknown), -1);
    EXPECT_EQ(CreateCommand(unknown, nullptr), nullptr);
  }
}

// Every keyword has its command kind: made fresh, it answers its own keyword (what a save writes
// and a restore compares).
TEST(CommandFactoryTest, EveryKeywordMakesAFreshCommandOfItsOwnKeyword) {
  for (const std::string& keyword : cCommandFactory::Keywords()) {
    SCOPED_TRACE(keyword);
    std::unique_ptr<cScenarioCommand> command(CreateCommand(keyword, nullptr));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Keyword(), keyword);
    EXPECT_FALSE(command->IsStarted());
    EXPECT_EQ(command->GetResult(), "");
    EXPECT_TRUE(command->GetChildren().empty());
  }
}
