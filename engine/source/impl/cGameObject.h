#pragma once
// The node of the scene tree. Every object kind, window, screen and minigame derives from it.
// An object owns its children (cChildList), configures itself through its property map
// (cObjectAttributes), is placed and coloured relative to its parent (cTransform), may draw
// through a model component, and carries named events whose delegates receive the object. Two
// animation channels act on its whole subtree: the models' own animations and transform motions.
//
// Objects are deleted late: MarkForDelete only marks, and the parent's Update deletes the object
// when its walk reaches it.

#include <map>
#include <string>

#include "platform/crt/Guid.h"
#include "source/core/cDelegate.h"
#include "source/core/cRay.h"
#include "source/impl/cChildList.h"
#include "source/impl/cDrawList.h"
#include "source/impl/cModelAnimation.h"
#include "source/impl/cObjectAnimation.h"
#include "source/impl/cObjectAttributes.h"
#include "source/impl/cTransform.h"

class cGameObject;
class cGraphicsModel;
class cSceneFileNode;
class cGUIDHandler;

using cObjectDelegateRef = cDelegateRef<cGameObject*>;

class cGameObject : public cChildList, public cObjectAttributes, public cTransform {
 public:
  // Objects whose effective alpha is at most this are not collected for drawing, nor is their
  // subtree.
  static constexpr float kDrawAlphaGate = 0.0001f;

  // Attached to the parent at once when one is given.
  cGameObject(const std::string& name, cGameObject* parent);
  // Leaves the GUID registry, fires "on_delete", leaves the tree and the modal stack, and last
  // deletes the children, last first.
  ~cGameObject() override;

  // Applies a scene node to the object: its model, local matrix and colour (recomputed at once),
  // its attributes as properties in order, then one object per child node through the scene's
  // object factory, each loaded from its node in turn, and last OnLoaded. The object's own name,
  // visible and enabled stay; a child's come from its node. Child nodes that need shaders the
  // device lacks, or lack of shaders it has, are skipped with their subtree; a kind that cannot
  // be made is logged and skipped.
  void LoadFromNode(const cSceneFileNode& node);
  // Called once a scene node has been applied and the children exist.
  virtual void OnLoaded() {}
  // Called for every object the input pass visits, before HandleInput.
  virtual void PrepareInput() {}
  // Fires "on_input"; true keeps the children from handling input in this pass.
  virtual bool HandleInput();
  // Called after SetEnabled; controls re-skin here.
  virtual void RefreshState() {}
  virtual void SetModelByName(const std::string& name);
  virtual const char* TypeName() const { return "object"; }
  // Draws the model, unless the object is hidden from drawing.
  virtual void Draw();
  // Appends this object (when it draws) and its visible subtree with the camera in force. A camera
  // object sets the camera for everything collected after it.
  virtual void CollectForDrawing(cDrawList& list, cCamera*& camera);
  // The device camera a camera object applies to what is drawn under it; null for other kinds.
  virtual cCamera* GetDeviceCamera() { return nullptr; }
  // The model, the playing motion, then the children: marked children are deleted, visible ones
  // updated.
  virtual void Update(float dt);
  // Draws the visible subtree at once, in child order.
  virtual void DrawTree();
  // Loads the models whose loading was put off, unless the scene loads models at once.
  virtual void LoadDeferred();

  const std::string& GetName() const { return mName; }

  // Derives world matrices, effective colours and effective flags down the subtree; a true flag
  // forces the recomputation of that value everywhere below.
  void UpdateTransforms(bool worldChanged, bool colorChanged);

  // The input pass over the subtree: the object prepares input, then handles it unless gated.
  // While gated only the top of the modal stack handles input, and its result gates its own
  // subtree; a true result from HandleInput gates the subtree. The visible and enabled children
  // are entered in order until the scene's pass is stopped or the child list changes.
  void DispatchInput(bool gated);

  // Under the scene lock; the parent's next Update deletes the object.
  void MarkForDelete();
  bool IsMarkedForDelete() const { return mMarkedForDelete; }
  // To the first (toFront) or last place among the siblings; ends any walk over them.
  void MoveInSiblings(bool toFront);
  // On top of the scene's modal stack, or off it.
  void SetModal(bool on);

  int GetSort() const { return mSort; }
  void SetSort(int sort) { mSort = sort; }
  void SetSortRecursive(int sort);
  bool IsLightRec() const { return mLightRec; }
  // Hidden objects are collected but their Draw draws nothing.
  bool IsHidden() const { return mHidden; }
  void SetHidden(bool hidden) { mHidden = hidden; }
  // Lets an object without a model still enter the draw list (kinds that draw themselves).
  void SetCollectWithoutModel(bool collect) { mCollectWithoutModel = collect; }
  bool IsCollectedWithoutModel() const { return mCollectWithoutModel; }

  // Not owned: kinds that draw embed their model and point the object at it.
  cGraphicsModel* GetModel() const { return mModel; }
  void SetModel(cGraphicsModel* model) { mModel = model; }

  // Enters the object in the scene's GUID registry, if the scene has one. A second GUID for the
  // same object ends the process.
  void SetGuid(const GUID& guid);

  // Binds the delegate to the named event, releasing the one bound before; an empty reference
  // unbinds.
  void SetEventHandler(const std::string& event, const cObjectDelegateRef& handler);
  // Invokes the bound delegate with the object; nothing when none is bound.
  void FireEvent(const std::string& event);

  // The scene's pick ray in the object's space: origin and the delta to the ray's end point.
  cRay GetLocalPickRay();
  // The collision shape, else the visible and enabled children in order.
  bool HitTest();
  // The local pick ray as a segment against the local box.
  bool GetObjectBoxHit();
  // Whether a model animation or a motion plays anywhere in the subtree.
  bool IsAnimating() const;

  cModelAnimation& ModelAnimation() { return mModelAnimation; }
  const cModelAnimation& ModelAnimation() const { return mModelAnimation; }
  cObjectAnimation& ObjectAnimation() { return mObjectAnimation; }
  const cObjectAnimation& ObjectAnimation() const { return mObjectAnimation; }

 protected:
  // Enters an event name; the entry is kept for firing without a lookup.
  cObjectDelegateRef& RegisterEvent(const std::string& event);
  void Fire(const cObjectDelegateRef& entry);
  // Makes one child per child node of the node, as LoadFromNode does. A kind that cannot be made
  // is logged as two lines with the given source file and lines (the object's name, then the
  // node's name and kind) and skipped.
  void LoadChildrenFromNode(const cSceneFileNode& node, const char* logFile, int parentLine, int failureLine);

 private:
  void RegisterProperties();
  void UpdateChildren(float dt);
  void SetUidProperty(const GUID* guid) { SetGuid(*guid); }
  void SetCollisionProperty(const std::string* name) { Collision().SetNodeName(*name); }

  std::string mName;
  std::map<int, cObjectDelegateRef> mEvents;
  cObjectDelegateRef* mOnDelete;
  cObjectDelegateRef* mOnInput;
  cGraphicsModel* mModel = nullptr;
  cGUIDHandler* mGuidHandler = nullptr;
  int mSort = 0;
  bool mMarkedForDelete = false;
  bool mCollectWithoutModel = false;
  bool mLightRec = false;
  bool mHidden = false;
  cModelAnimation mModelAnimation{this};
  cObjectAnimation mObjectAnimation{this};
};

// Recomputes the object's subtree at once instead of at the frame's update.
void RefreshTransforms(cGameObject* object);
