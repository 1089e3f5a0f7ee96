#pragma once
// GL tests of locations built from small scenes and scenarios over the demo meshes: the headless
// game with the game configuration, a test panel, a progress record that is the current one, and
// scenes and scenario documents registered by name while the test runs.
//
//   AddLocation("room", "<geometry name=\"door\" model=\"location1.door\" tooltip=\"true\" " +
//                           Place(130, 330, 0) + "/>", MainState("<click>...</click>"));
//   cLocationForm* room = Open("room");

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "sources/cKeptMusic.h"
#include "sources/cLocationForm.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

// The attribute that places an object at (x, y, z) in its parent's space.
inline std::string Place(float x, float y, float z) {
  return "local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(z) + "\"";
}
inline std::string Item(const std::string& name) { return "<item name=\"" + name + "\"/>"; }
// States "startup", which moves on to "main", and "main" with the commands.
inline std::string MainState(const std::string& commands) {
  return R"(<state name="startup"><state name="main"/></state><state name="main">)" + commands + "</state>";
}

class cLocationGlFixture : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameConfig();
    currentProgress = &progress;
  }
  void TearDown() override {
    locationChangePending = false;
    pendingLocationName.clear();
    ispyCollecting = false;
    // The kept tracks go before the harness removes the sources their sounds come from.
    cKeptMusic::Instance()->Clear();
  }

  void AddLocation(const std::string& name, const std::string& scene, const std::string& states) {
    game.AddSceneResource(name, scene);
    documents.push_back(
        std::make_unique<cHeldResource<cResourceXml>>(name, "<scenario>" + states + "</scenario>"));
  }
  // A top-level location under the default camera, opened and working.
  cLocationForm* Open(const std::string& name) {
    auto* location = new cLocationForm(nullptr, name);
    location->SetParent(game.Scene().GetDefaultCamera(), false);
    location->Open();
    EXPECT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking; }, 0.5f));
    return location;
  }
  // Display texts "default\<location>\<object>".
  void AddTexts(const std::string& location, const std::string& phrases) {
    const std::string name = "texts_" + location;
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(
        name,
        "<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\"><group name=\"" +
            location + "\">" + phrases + "</group></group></group></group></texts>"));
    cXmlResourceRef document;
    AssignXmlByCString(name.c_str(), document);
    GetTextManager()->LoadTexts(document);
  }

  cTestPanel panel;
  cGameProgress progress;
  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> documents;
  cHeadlessGame game;
};
