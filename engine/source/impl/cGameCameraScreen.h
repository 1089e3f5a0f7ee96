#pragma once
// The camera_screen kind: a screen inside the screen. Its subtree is drawn through its direct
// child "camera", when that child is a camera_ex, fitted to the object's own rectangle on the
// screen: with `use_rt` (the default) into a render target shown on its model, the target's used
// part as wide as the rectangle appears and of the rectangle's proportions; without it straight
// onto the screen, the camera's picture squeezed into the rectangle and scissored to it.
//
// A rectangle of no width or no height leaves the camera's aspect as it was.

#include "source/impl/cRenderTargetObject.h"

class cGameCameraEx;

class cGameCameraScreen : public cRenderTargetObject {
 public:
  cGameCameraScreen(const std::string& name, cGameObject* parent);
  ~cGameCameraScreen() override;

  // Finds the screen camera.
  void OnLoaded() override;
  const char* TypeName() const override { return "camera_screen"; }
  void Draw() override;

  // The direct child "camera" found at loading while it is still a child; null when there is
  // none or it is not a camera_ex.
  cGameCameraEx* GetScreenCamera() const;
  bool UsesTarget() const { return mUseTarget; }

 protected:
  bool IsDrawnThroughTarget() override { return true; }

 private:
  void DrawThroughTarget();
  void DrawDirectly();
  // Width over height of the local box; false (and the camera's aspect kept) when that is not a
  // positive number.
  bool FitCameraAspect(cGameCameraEx& camera, float& aspect);
  // The target part drawn into: as wide as the box's lower edge appears in the viewport.
  void FitSubViewport(const cCamera& camera, float aspect);
  void FitCameraToScreenRectangle(cGameCameraEx& screenCamera, const cCamera& camera, float width, float height);

  bool mUseTarget = true;
  cGameCameraEx* mScreenCamera = nullptr;
};
