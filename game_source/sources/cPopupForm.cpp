/*
 * Opening sets mKeepOpen after the modal base opens; PlaceAtDepth rewrites only the world z
 * translation.
 */
#include "sources/cPopupForm.h"

void cPopupForm::Open() {
  cModalWindow::Open();
  mKeepOpen = true;
}

void cPopupForm::PlaceAtDepth(float z) {
  D3DXMATRIX world = GetWorldMatrix();
  world._43 = z;
  SetWorldMatrix(world);
}
