#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderDevice.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXLight.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/ObjectProbes.h"

namespace {

// Draws by writing its name and whether lighting is on.
class cLoggingModel : public cCountingModel {
 public:
  explicit cLoggingModel(std::vector<std::string>& log) : mLog(log) {}
  void Draw() override { mLog.push_back(GetOwner()->GetName() + (GetGraphics()->IsLightingEnabled() ? " lit" : "")); }

 private:
  std::vector<std::string>& mLog;
};

class cDrawnObject : public cGameObject {
 public:
  cDrawnObject(const std::string& name, cGameObject* parent, std::vector<std::string>& log, int sort = 0, float z = 0)
      : cGameObject(name, parent), mModel(log) {
    mModel.Attach(this);
    SetModel(&mModel);
    SetSort(sort);
    D3DXMATRIX local;
    D3DXMatrixTranslation(&local, 0, 0, z);
    SetLocalMatrix(local);
  }

 private:
  cLoggingModel mModel;
};

// Makes its own device camera the camera in force, as camera kinds do.
class cCameraObject : public cGameObject {
 public:
  using cGameObject::cGameObject;
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override {
    camera = &mCamera;
    cGameObject::CollectForDrawing(list, camera);
  }

 private:
  cCamera mCamera;
};

// A light in the scene's list that is used in the frames in which the object is collected.
class cLightObject : public cGameObject {
 public:
  cLightObject(const std::string& name, cGameObject* parent)
      : cGameObject(name, parent), mRecord(GetGameScene()->GetLights().AddLight()) {}
  ~cLightObject() override {
    if (cGameScene::IsAlive()) GetGameScene()->GetLights().RemoveLight(mRecord);
  }
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override {
    mRecord->inUse = true;
    cGameObject::CollectForDrawing(list, camera);
  }

 private:
  cSceneLightRecord* mRecord;
};

class GameSceneRenderGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
  }

  // One frame: transforms brought up to date, then the draw pass; what was drawn, in order.
  std::vector<std::string> RenderFrame() {
    scene->Update(0);
    log.clear();
    Record();
    scene->Render();
    return log;
  }

  cGameScene* scene = nullptr;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(GameSceneRenderGlTest, EntriesDrawByLayerThenFarthestFirst) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    const char* name;
    int sort;
    float z;
  } objects[] = {{"top", 1, 0}, {"near", 0, 5}, {"far", 0, 10}, {"no depth", 0, nan}, {"bottom", -1, -100}};
  for (const auto& object : objects) new cDrawnObject(object.name, scene->GetRoot(), log, object.sort, object.z);

  EXPECT_EQ(RenderFrame(), (std::vector<std::string>{"bottom", "far", "near", "no depth", "top"}));
}

// Each object is drawn under the camera in force where it was collected; the device gets a
// camera only where consecutive entries change it. The default camera, first under the root, is
// in force for the group's first object.
TEST_F(GameSceneRenderGlTest, ACameraIsAppliedOnlyWhenItChanges) {
  struct {
    const char* name;
    int sorts[2][2];  // the sort layers of the two objects under each of two cameras
    size_t applications;
  } cases[] = {
      {"each camera's objects together", {{0, 0}, {1, 1}}, 3},
      {"alternating", {{0, 2}, {1, 3}}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* group = new cGameObject("group", scene->GetRoot());
    new cDrawnObject("under the default camera", group, log, -1);
    for (int i = 0; i < 2; ++i) {
      auto* camera = new cCameraObject("camera" + std::to_string(i), group);
      for (int sort : c.sorts[i]) new cDrawnObject("drawn", camera, log, sort);
    }
    RenderFrame();
    EXPECT_EQ(Device().Record().Count(eRecordedCall::Transform, D3DTS_VIEW), c.applications);
    EXPECT_EQ(Device().Record().Count(eRecordedCall::Transform, D3DTS_PROJECTION), c.applications);
    delete group;
  }
}

// An object draws lit only while lighting was on at the frame's start, it receives light and a
// light is on; lighting is switched only between entries that differ, and comes back at the end.
TEST_F(GameSceneRenderGlTest, LightingFollowsTheObjectsThatReceiveLight) {
  struct {
    const char* name;
    bool lightingAtStart;
    bool lightOn;
    std::vector<std::string> drawn;
    size_t lightingSwitches;
  } cases[] = {
      {"lighting off for the frame", false, true, {"receiver", "plain", "receiver2"}, 0},
      {"no light on", true, false, {"receiver", "plain", "receiver2"}, 1},
      {"a light on", true, true, {"receiver lit", "plain", "receiver2 lit"}, 2},
  };
  new cDrawnObject("receiver", scene->GetRoot(), log, 0);
  new cDrawnObject("plain", scene->GetRoot(), log, 1);
  new cDrawnObject("receiver2", scene->GetRoot(), log, 2);
  auto* light = new cLightObject("light", scene->GetRoot());
  for (const char* receiver : {"receiver", "receiver2"}) scene->GetRoot()->FindChild(receiver)->SetString("light_rec", "true");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    light->SetVisible(c.lightOn);
    graphics->EnableLighting(c.lightingAtStart);
    EXPECT_EQ(RenderFrame(), c.drawn);
    EXPECT_EQ(graphics->IsLightingEnabled(), c.lightingAtStart);
    EXPECT_EQ(Device().Record().Count(eRecordedCall::RenderState, D3DRS_LIGHTING), c.lightingSwitches + 1)
        << "the switches and the restoring one";
  }
}

// The lights are switched after the whole tree is collected and before anything draws, so an
// object collected before its light already draws lit; a light whose object is not collected goes
// off in the next frame.
TEST_F(GameSceneRenderGlTest, LightsInUseAreSwitchedOnAfterCollection) {
  auto* receiver = new cDrawnObject("receiver", scene->GetRoot(), log);
  receiver->SetString("light_rec", "true");
  auto* light = new cLightObject("light", scene->GetRoot());
  graphics->EnableLighting(true);

  EXPECT_EQ(RenderFrame(), (std::vector<std::string>{"receiver lit"}));
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), 1);
  EXPECT_EQ(Device().Record().Count(eRecordedCall::Light, D3DLIGHT_POINT), 1u);

  light->SetVisible(false);
  EXPECT_EQ(RenderFrame(), (std::vector<std::string>{"receiver"}));
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), 0);
  size_t switchedOff = 0;
  for (const cRecordedCall& call : Device().Record().Calls()) {
    switchedOff += call.call == eRecordedCall::LightEnable && call.index == 0 && call.value == 0;
  }
  EXPECT_EQ(switchedOff, 1u);

  delete light;
  EXPECT_EQ(scene->GetLights().GetCount(), 0u);
}
