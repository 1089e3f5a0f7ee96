/*
 * Sets up the owned orthographic camera over the screen, places its eye at kEyeZ, and makes it the
 * current camera.
 */
#include "source/directx/cScreenView.h"

cScreenView::cScreenView(float width, float height, float zNear, float zFar, const D3DXVECTOR3& position)
    : mCamera(std::make_unique<cCamera>()), mPosition(position) {
  mCamera->SetOrtho(0, 0, width, height, zNear, zFar);
  D3DXMATRIX eye;
  D3DXMatrixTranslation(&eye, 0, 0, kEyeZ);
  mCamera->SetView(eye);
  mCurrentCamera = mCamera.get();
}

cScreenView::~cScreenView() = default;
