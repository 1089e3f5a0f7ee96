#pragma once
// The scenario command "game": opens the minigame its item names (made, under the location, while
// the scenario loads) and waits while it is visible; its result is then the minigame's ("win"
// after a solve or a skip, empty after a plain close), so children filtered on "win" and
// unfiltered ones form the two branches. A name no minigame has gives "win" at once. An item's
// "arg" makes the minigame ask for a code first. Inside a child location only the minigame is
// drawn while it is open.

#include <string>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cMiniGameForm;

class cGame : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "game";
  static constexpr const char* kWin = "win";
  // Where the opened minigame is put in the world.
  static constexpr float kMiniGameDepth = -500;

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  int32_t Status() override;
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;
  const char* Keyword() const override { return kKeyword; }

  cMiniGameForm* GetMiniGame() const { return mMiniGame; }
  const std::string& GetArg() const { return mArg; }

 private:
  cMiniGameForm* mMiniGame = nullptr;
  std::string mArg;
};
