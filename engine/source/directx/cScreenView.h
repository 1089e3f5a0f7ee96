#pragma once
// An orthographic camera over a screen of a given size, seen from in front of the origin: the
// camera of the game's main view, of the frame statistics overlay and of the cursor. Users may
// point the current camera elsewhere; the view keeps a position for them as well.

#include <memory>

#include "platform/render/D3dxMath.h"
#include "source/directx/cCamera.h"

class cScreenView {
 public:
  // Where the camera stands, looking along +z toward the origin.
  static constexpr float kEyeZ = -1000.0f;

  cScreenView(float width, float height, float zNear, float zFar, const D3DXVECTOR3& position);
  virtual ~cScreenView();

  cScreenView(const cScreenView&) = delete;
  cScreenView& operator=(const cScreenView&) = delete;

  cCamera* GetCamera() const { return mCamera.get(); }
  cCamera* GetCurrentCamera() const { return mCurrentCamera; }
  void SetCurrentCamera(cCamera* camera) { mCurrentCamera = camera; }
  const D3DXVECTOR3& GetPosition() const { return mPosition; }
  void SetPosition(const D3DXVECTOR3& position) { mPosition = position; }

 private:
  cCamera* mCurrentCamera = nullptr;
  std::unique_ptr<cCamera> mCamera;
  D3DXVECTOR3 mPosition;
};
