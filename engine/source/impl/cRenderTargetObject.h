#pragma once
// The base of the kinds that draw their subtree into a render target and show it on their model
// (render_target, camera_screen). While it draws through a target the object enters the scene's
// draw list alone, and its Draw collects, sorts and draws its subtree from a draw list of its own.
//
// Targets that the subtree pushes while it updates are popped again by the object's update and
// pushed again, refilled, before the subtree draws, so the subtree finds them where it left them.

#include <cstdint>

#include "platform/render/D3dTypes.h"
#include "source/impl/cDrawList.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cRenderTargetModel.h"

class cCamera;

class cRenderTargetObject : public cGameObject {
 public:
  static constexpr size_t kDrawListReserve = 30000;

  cRenderTargetModel& TargetModel() { return mTargetModel; }
  const cDrawList& GetOwnDrawList() const { return mOwnDrawList; }
  // The targets the subtree pushed during the last update.
  int32_t GetTargetDepth() const { return mTargetDepth; }

  // While collecting, the visible children go to the own list; otherwise the object alone goes
  // to the given list, to draw its subtree itself.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

 protected:
  cRenderTargetObject(const std::string& name, cGameObject* parent);
  ~cRenderTargetObject() override;

  // Whether the subtree draws through the target now; the update asks after the base update.
  virtual bool IsDrawnThroughTarget() = 0;

  // The base update; then, when drawn through the target, the model takes the object's effective
  // colour (the subtree draws untinted and the shown target is tinted once), and the targets the
  // subtree pushed are counted and popped.
  void Update(float dt) override;

  // The targets counted by the update, pushed again and filled.
  void PushTargetsAgain(D3DCOLOR fill);
  // The subtree collected into the own list from the camera on, sorted and drawn.
  void DrawSubtree(cCamera* camera);
  // The model's draw; the camera applied again when the subtree left another one current.
  void FinishSubtree(cCamera* camera);
  // The target taken off and shown on the model with depth test and writes off.
  void ShowTarget();

 private:
  cRenderTargetModel mTargetModel;
  cDrawList mOwnDrawList;
  int32_t mTargetDepth = 0;
  bool mCollecting = false;
};
