#pragma once
// Scene objects and models that record what the object tree does to them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"

// Counts its updates and runs an optional action inside its own update.
class cProbeObject : public cGameObject {
 public:
  using cGameObject::cGameObject;

  void Update(float dt) override {
    ++updates;
    if (onUpdate) onUpdate();
    cGameObject::Update(dt);
  }
  void RefreshState() override { ++refreshes; }

  int updates = 0;
  int refreshes = 0;
  std::function<void()> onUpdate;
};

// Counts what the object tree asks of it and keeps a plain animation state: one current
// animation with a length, a time and playing and looping flags.
class cCountingModel : public cGraphicsModel {
 public:
  float GetLength() override { return length; }
  float GetTime() override { return time; }
  void Play(const std::string& name) override {
    current = name;
    playing = true;
    time = 0;
  }
  void Resume() override { playing = !current.empty(); }
  void SetLoop(const std::string& name, bool loop) override {
    if (name == current) looping = loop;
  }
  void SetTime(float seconds) override { time = seconds; }
  void SetFraction(float fraction) override { time = length * fraction; }
  void Stop() override { playing = false; }
  bool IsPlaying() override { return playing; }
  bool IsPlayingName(const std::string& name) override { return playing && current == name; }
  bool IsCurrent(const std::string& name) override { return current == name; }
  const std::string& GetCurrentName() override { return current; }
  bool IsLooping() override { return looping; }
  void Draw() override { ++draws; }
  void Update(float) override { ++updates; }
  void UpdateOwnerBounds() override {}
  void SetModel(const std::string& name) override { modelName = name; }
  void SetAnimSpeed(const std::string& name, float value) override { speeds.emplace_back(name, value); }
  void SetTextureOffset(float, float) override {}
  void LoadDeferred() override { ++deferredLoads; }

  bool playing = false;
  bool looping = false;
  std::string current;
  float length = 0;
  float time = 0;
  int draws = 0;
  int updates = 0;
  int deferredLoads = 0;
  std::string modelName;
  std::vector<std::pair<std::string, float>> speeds;
};

// A delegate over a callable; counts its own deletion.
class cCallDelegate : public cDelegate<cGameObject*> {
 public:
  explicit cCallDelegate(std::function<void(cGameObject*)> call, int* deletions = nullptr)
      : mCall(std::move(call)), mDeletions(deletions) {}
  ~cCallDelegate() override {
    if (mDeletions != nullptr) ++*mDeletions;
  }
  const void* Target() const override { return this; }
  cFunctionId Function() const override { return {}; }
  void Invoke(cGameObject* sender) override { mCall(sender); }

 private:
  std::function<void(cGameObject*)> mCall;
  int* mDeletions;
};

inline cObjectDelegateRef MakeCall(std::function<void(cGameObject*)> call, int* deletions = nullptr) {
  return cObjectDelegateRef(new cCallDelegate(std::move(call), deletions));
}

// Keeps the scene's default camera out of a test that places the pick ray itself or draws in a
// space of its own: a camera object takes the pick ray from the cursor at each input pass and
// applies its projection to everything collected after it.
inline void SetDefaultCameraAside(cGameScene& scene) { scene.GetDefaultCamera()->SetVisible(false); }

// Deletes what a test made under the scene's root (the default camera stays), while the resources
// its objects hold still exist.
inline void DeleteMadeObjects(cGameScene& scene) {
  const std::vector<cGameObject*> children = scene.GetRoot()->GetChildren();
  for (cGameObject* child : children) {
    if (child != scene.GetDefaultCamera()) delete child;
  }
}

// A scene manager of the test's own, which GetGameScene gives while the test runs.
class cSceneObjectTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetGameScene(), scene) << "a process scene manager exists already"; }

  cSingletonList services;
  cGameScene* scene = new cGameScene(services);

  static std::vector<std::string> Names(const std::vector<cGameObject*>& objects) {
    std::vector<std::string> names;
    for (const cGameObject* object : objects) names.push_back(object->GetName());
    return names;
  }
};
