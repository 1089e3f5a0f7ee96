#pragma once
// The render_target kind: while its model's animation plays, or while `force` is set, it draws its
// subtree into an off-screen target filled with `fill_color` and shows that target on its model
// (a gscene mesh, or a quad over the design screen). Otherwise it is a plain object whose
// children draw with the scene.
//
// Properties: `fill_color` (read as hexadecimal, written as decimal), `force`, `clear_z` (depth
// and stencil cleared around the subtree), `auto_size` (kept only), and the model's `filter`.

#include <cstdint>

#include "source/impl/cRenderTargetObject.h"

class cGameRenderTarget : public cRenderTargetObject {
 public:
  static constexpr int kSort = 5;

  cGameRenderTarget(const std::string& name, cGameObject* parent);
  ~cGameRenderTarget() override;

  const char* TypeName() const override { return "render_target"; }
  void Draw() override;
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  bool IsActive();
  uint32_t GetFillColour() const { return mFillColour; }

 protected:
  bool IsDrawnThroughTarget() override { return IsActive(); }

 private:
  bool mForce = false;
  bool mEnabled = true;
  bool mAutoSize = false;
  bool mClearZ = false;
  uint32_t mFillColour = 0;
};
