#pragma once
// A top-level location whose scenario opens one minigame with the "game" command, for GL tests of
// minigames: the host's scenario is
//   startup: <state name="play"/>
//   play:    <game><item name="NAME" arg="ARG"/>
//              <show result="win"><item name="won"/><state name="done"/></show>
//              <show><item name="closed"/><state name="done"/></show></game>
// so the minigame opens with the location and the branch its result takes shows "won" or
// "closed".
//
//   cHeadlessGame game;
//   cMiniGameHost host(game, "wire");
//   cMiniGameForm* wire = host.MiniGame();   // open (appearing), a child of the location
//   ... solve it, skip it or close it ...
//   ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 2.0f));
//   EXPECT_EQ(host.Result(), "win");
//
// The location is "minigame_host", attached under the default camera and opened; the scene owns
// it. An unregistered name leaves MiniGame() null and finishes with "win" at the first update.

#include <memory>
#include <string>

#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/commands/cGame.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"

class cMiniGameHost {
 public:
  static constexpr const char* kName = "minigame_host";

  // A second host in one test needs a name of its own.
  cMiniGameHost(cHeadlessGame& game, const std::string& miniGame, const std::string& arg = "",
                const std::string& name = kName) {
    game.AddSceneResource(name, R"(<object name="won"/><object name="closed"/>)");
    mScenario = std::make_unique<cHeldResource<cResourceXml>>(name, Scenario(miniGame, arg));
    mLocation = new cLocationForm(nullptr, name);
    mLocation->SetParent(game.Scene().GetDefaultCamera(), false);
    mLocation->Open();
  }

  cLocationForm* Location() const { return mLocation; }
  // The command of the scenario, while the location waits on it or after.
  cGame* Command() const { return dynamic_cast<cGame*>(mLocation->GetState("play")->GetChildren().front().get()); }
  cMiniGameForm* MiniGame() const { return Command()->GetMiniGame(); }
  // The scenario has gone past the command.
  bool IsFinished() const { return Shown("won") || Shown("closed"); }
  // "win" or "" once finished.
  std::string Result() const { return Shown("won") ? "win" : ""; }

 private:
  static std::string Scenario(const std::string& miniGame, const std::string& arg) {
    const std::string done = R"(<state name="done"/>)";
    return R"(<scenario><state name="startup"><state name="play"/></state><state name="play"><game><item name=")" +
           miniGame + R"(" arg=")" + arg + R"("/><show result="win"><item name="won"/>)" + done +
           R"(</show><show><item name="closed"/>)" + done + R"(</show></game></state><state name="done"/></scenario>)";
  }
  bool Shown(const std::string& name) const { return mLocation->FindChild(name)->IsVisible(); }

  std::unique_ptr<cHeldResource<cResourceXml>> mScenario;
  cLocationForm* mLocation = nullptr;
};
