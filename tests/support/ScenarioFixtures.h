#pragma once
// Locations built from small documents, for tests that need no meshes: cScenarioFixture makes the
// scene manager on an exit list of its own, stands in a command factory that also knows the
// test-only keyword "probe", and registers scenes, scenarios and texts by name while it lives.
//
//   cScenarioFixture fixture;
//   fixture.AddScene("room", R"(<object name="door" tooltip="true"/>)");
//   fixture.AddScenario("room", R"(<state name="startup"><hide><item name="door"/></hide></state>)");
//   cLocationForm* room = fixture.Build("room");
//
// "probe" items: name (what the log calls it), waits (passes it answers kWaiting after its Start;
// -1 for ever), result (set when it finishes), status (answered instead of finishing: 2 or 3).
// Every Start lands in cProbeCommand::Log() as "<name> start".

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/SceneFileWriter.h"
#include "source/core/cXmlNode.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cCommandFactory.h"
#include "sources/scenario/cScenarioCommand.h"
#include "support/HeldResource.h"

class cProbeCommand : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "probe";

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override {
    mName = GetXmlAttribute(item, "name", mName);
    mWaits = std::atoi(GetXmlAttribute(item, "waits", std::to_string(mWaits)).c_str());
    mFinalResult = GetXmlAttribute(item, "result", mFinalResult);
    mFixedStatus = std::atoi(GetXmlAttribute(item, "status", std::to_string(mFixedStatus)).c_str());
  }
  void Start() override {
    Log().push_back(mName + " start");
    mLeft = mWaits;
  }
  int32_t Status() override {
    if (mFixedStatus != kDone) return mFixedStatus;
    if (mLeft != 0) {
      if (mLeft > 0) --mLeft;
      return kWaiting;
    }
    SetResult(mFinalResult);
    return kDone;
  }
  const char* Keyword() const override { return kKeyword; }

  const std::string& Name() const { return mName; }
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }

 private:
  std::string mName;
  int mWaits = 0;
  int mLeft = 0;
  std::string mFinalResult;
  int32_t mFixedStatus = kDone;
};

// The game's command factory plus "probe"; answers the factory's accessor while it lives.
class cTestCommandFactory : public cCommandFactory {
 public:
  explicit cTestCommandFactory(cSingletonList& list) : cCommandFactory(list) {
    MutableRegistry().Register(cProbeCommand::kKeyword, &MakeProbe);
    StandIn(this);
  }
  ~cTestCommandFactory() override { StandDown(this); }

 private:
  static cScenarioCommand* MakeProbe(const std::string&, cLocationForm* owner) { return new cProbeCommand(owner); }
};

class cScenarioFixture {
 public:
  cScenarioFixture() { cProbeCommand::Log().clear(); }
  ~cScenarioFixture() { mLocations.clear(); }

  // The scene resource of the name: the object elements as its top-level objects.
  void AddScene(const std::string& name, const std::string& objects) {
    const std::string file = WriteSceneFile("<resource name=\"" + name + "\">" + objects + "</resource>", name);
    EXPECT_FALSE(file.empty()) << "the scene " << name << " does not parse";
    mScenes.push_back(std::make_unique<cHeldResource<cSceneResource>>(name, file));
  }
  // The scenario document of the name: the state elements under its root.
  void AddScenario(const std::string& name, const std::string& states) {
    AddDocument(name, "<scenario>" + states + "</scenario>");
  }
  // Any xml resource, as given.
  void AddDocument(const std::string& name, const std::string& text) {
    mDocuments.push_back(std::make_unique<cHeldResource<cResourceXml>>(name, text));
  }
  // Display texts "default\<location>\<object>".
  void AddTexts(const std::string& location, const std::map<std::string, std::string>& texts) {
    std::string phrases;
    for (const auto& [object, text] : texts) phrases += "<phrase name=\"" + object + "\" text=\"" + text + "\"/>";
    const std::string name = "texts_" + location;
    AddDocument(name, "<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\"><group name=\"" +
                          location + "\">" + phrases + "</group></group></group></group></texts>");
    cXmlResourceRef document;
    AssignXmlByCString(name.c_str(), document);
    GetTextManager()->LoadTexts(document);
  }
  // A top-level location, kept until the fixture ends.
  cLocationForm* Build(const std::string& name) {
    mLocations.push_back(std::make_unique<cLocationForm>(nullptr, name));
    return mLocations.back().get();
  }
  // A top-level location of a new name with the scene's objects, whose one state "s" holds the
  // commands and is current.
  cLocationForm* BuildWithCommands(const std::string& objects, const std::string& commands) {
    const std::string name = "room" + std::to_string(mBuilt++);
    AddScene(name, objects);
    AddScenario(name, "<state name=\"s\">" + commands + "</state>");
    cLocationForm* location = Build(name);
    location->SetState("s");
    return location;
  }

  cSingletonList services;
  cGameScene* scene = new cGameScene(services);
  cTestCommandFactory* factory = new cTestCommandFactory(services);

 private:
  std::vector<std::unique_ptr<cHeldResource<cSceneResource>>> mScenes;
  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> mDocuments;
  std::vector<std::unique_ptr<cLocationForm>> mLocations;
  int mBuilt = 0;
};
