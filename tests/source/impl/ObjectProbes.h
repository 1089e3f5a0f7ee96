#pragma once
// Scene objects and models that record what the object tree does to them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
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

class cCountingModel : public cGraphicsModel {
 public:
  bool IsPlaying() override { return playing; }
  void Draw() override { ++draws; }
  void Update(float) override { ++updates; }
  void SetModel(const std::string& name) override { modelName = name; }
  void LoadDeferred() override { ++deferredLoads; }

  bool playing = false;
  int draws = 0;
  int updates = 0;
  int deferredLoads = 0;
  std::string modelName;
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
