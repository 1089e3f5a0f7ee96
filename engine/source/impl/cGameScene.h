#pragma once
// The scene manager: the engine service that owns the scene tree and runs its passes each frame
// on the main thread: ProcessInput, Update (dt), and Render between the device's begin and end of
// frame. It also holds the object kinds by keyword, the modal stack through which one window at a
// time takes input, the queue through which other threads hand finished object trees to the main
// thread, the pick ray, the draw list and the scene's lights.

#include <atomic>
#include <cstddef>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "source/core/cRay.h"
#include "source/core/cSingleton.h"
#include "source/directx/mesh/cQuadBatch.h"
#include "source/impl/cDrawList.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cObjectFactory.h"
#include "source/impl/cSceneLightList.h"

class cCamera;
class cGUIDHandler;
class cMeshModel;
class cTextModel;

class cGameScene : public cSingletonService<cGameScene> {
 public:
  static constexpr size_t kDrawListReserve = 50000;

  // A scene built on a list other than the process's (a test's) is what GetGameScene gives while
  // it lives, unless the process's scene exists already.
  explicit cGameScene(cSingletonList& list = cSingletonList::Process());
  // Deletes the objects still waiting to be attached, then the whole tree, last child first.
  ~cGameScene() override;

  // Set while the scene that GetGameScene gives is there, from its construction until its
  // destruction begins, so objects destroyed with the scene or later, and threads posting while it
  // goes, leave it alone. Safe from any thread.
  static bool IsAlive() { return sAlive.load(); }

  // The input pass: every visible and enabled object prepares input, then handles it unless an
  // ancestor's handler or the modal stack gates it. A click that stops the pass ends the walk.
  void ProcessInput();
  // Attaches the posted objects and runs their delegates, then updates the tree and its
  // transforms. Posts made during this update wait for the next one.
  void Update(float dt);
  // Collects the visible objects with their cameras, switches the lights in use, and draws the
  // objects by layer and then farthest first. Takes no lock.
  void Render();
  // Collects the object's subtree into the list from the given camera on, switches the lights,
  // sorts the list and draws it. Render does this for the root; kinds that draw their subtree
  // elsewhere do it with lists of their own.
  void DrawList(cGameObject* object, cDrawList& list, cCamera* camera);
  // The draw order: by `sort` layer, then farthest world z first, ties in collection order.
  static void SortDrawList(cDrawList& list);

  // From any thread: the object (which must not be in the tree yet) is attached at the end of the
  // parent's children by the next Update, and then the delegate, when there is one, is called
  // with it. A null object only has its delegate called; a null parent leaves the object
  // detached. Once the scene is going away the object is deleted instead. A thread other than the
  // main one hands its delegate over and keeps no copy: the count of a handle is not atomic.
  void AddObject(cGameObject* object, cGameObject* parent, cObjectDelegateRef onAdded = {});

  // Held for the input pass, the update, posting and deferred deletion; recursive for its owner.
  cCriticalSection& Lock() { return mLock; }

  // Removes the object's first entry and, when on, pushes it on top.
  void SetModal(cGameObject* object, bool on);
  cGameObject* GetModalTop() const;
  cGameObject* GetTopModal() const { return GetModalTop(); }
  const std::vector<cGameObject*>& GetModalStack() const { return mModalStack; }

  // A control that fires its click ends the input pass with this.
  void StopInputPass() { mInputStopped = true; }
  bool IsInputPassStopped() const { return mInputStopped; }

  cGameObject* GetRoot() { return &mRoot; }
  // The parent of every screen and window.
  cGameObject* GetDefaultCamera() const { return mDefaultCamera; }
  // The default camera's device camera; null while it is a plain object (no camera kind).
  cCamera* GetDefaultDeviceCamera() const { return mDefaultCamera->GetDeviceCamera(); }
  cObjectFactory& GetFactory() { return mFactory; }
  cSceneLightList& GetLights() { return mLights; }
  const cDrawList& GetDrawList() const { return mDrawList; }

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
  // Makes a scene built over a test's exit list the accessor's instance. Declared first, so it is
  // undone last: objects deleted with the tree still reach this scene, not a new one.
  class cStandInGuard {
   public:
    cStandInGuard(cGameScene* scene, bool ownList);
    ~cStandInGuard();

   private:
    cGameScene* mScene;
    bool mOwnList;
  };

  struct cPostedObject {
    cGameObject* object;
    cGameObject* parent;
    cObjectDelegateRef onAdded;
  };

  void RegisterEngineKinds();
  void AttachPostedObjects();
  static void FindBatchModels(cDrawList& list);
  void DrawEntries(const cDrawList& list);
  bool DrawsLit(const cDrawEntry& entry) const;
  // Whether the entry draws under the camera and lighting of the run's start.
  bool SharesRunState(const cDrawEntry& start, const cDrawEntry& entry) const;
  size_t QuadRunLength(const cDrawList& list, size_t first);
  size_t TextRunLength(const cDrawList& list, size_t first);
  void DeletePostedObjects();

  static inline std::atomic<bool> sAlive = false;

  cStandInGuard mStandIn;
  // Whether GetGameScene gives this scene; only that one sets and clears the alive flag.
  bool mIsInstance;
  cSceneLightList mLights;
  cCriticalSection mLock;
  cObjectFactory mFactory;
  std::vector<cPostedObject> mPostedObjects;
  cGameObject mRoot;
  cGameObject* mDefaultCamera = nullptr;
  cRay mPickRay;
  std::vector<cGameObject*> mModalStack;
  cDrawList mDrawList;
  // Consecutive entries that draw as one quad batch (meshes or texts), and the batch.
  std::vector<cMeshModel*> mQuadRun;
  std::vector<cTextModel*> mTextRun;
  cQuadBatch mQuadBatch;
  bool mInputStopped = false;
  bool mLoadImmediately = true;
  bool mLightingAtFrameStart = false;
  bool mCulling = false;
  cGUIDHandler* mGuidHandler = nullptr;
};

// The scene manager, created on first use.
inline cGameScene* GetGameScene() { return cGameScene::Instance(); }
