#pragma once
// The scene manager: the engine service that owns the scene's shared state. So far it holds what
// the scene objects reach: the scene lock, the modal stack, the current pick ray, the culling
// switch, the load-immediately switch and the GUID registry in use.

#include <atomic>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "source/core/cRay.h"
#include "source/core/cSingleton.h"

class cGameObject;
class cGUIDHandler;

class cGameScene : public cSingletonService<cGameScene> {
 public:
  explicit cGameScene(cSingletonList& list = cSingletonList::Process());
  ~cGameScene() override;

  // Set from construction until destruction begins, so objects destroyed with the scene or
  // later leave it alone. Safe from any thread.
  static bool IsAlive() { return sAlive.load(); }

  // Held for the input pass, the update and deferred deletion; recursive for its owner.
  cCriticalSection& Lock() { return mLock; }

  // Removes the object's first entry and, when on, pushes it on top.
  void SetModal(cGameObject* object, bool on);
  cGameObject* GetModalTop() const;
  const std::vector<cGameObject*>& GetModalStack() const { return mModalStack; }

  const cRay& GetPickRay() const { return mPickRay; }
  void SetPickRay(const cRay& ray) { mPickRay = ray; }

  bool IsCulling() const { return mCulling; }
  void SetCulling(bool culling) { mCulling = culling; }
  bool LoadsImmediately() const { return mLoadImmediately; }
  void SetLoadImmediately(bool immediately) { mLoadImmediately = immediately; }

  // The registry that objects given a GUID enter; none by default.
  cGUIDHandler* GetGuidHandler() const { return mGuidHandler; }
  void SetGuidHandler(cGUIDHandler* handler) { mGuidHandler = handler; }

 private:
  static inline std::atomic<bool> sAlive = false;

  cCriticalSection mLock;
  cRay mPickRay;
  std::vector<cGameObject*> mModalStack;
  bool mLoadImmediately = true;
  bool mCulling = false;
  cGUIDHandler* mGuidHandler = nullptr;
};

// The scene manager, created on first use.
inline cGameScene* GetGameScene() { return cGameScene::Instance(); }
