/*
 * Gives a game object its own mesh model, bound by name and placed by scale then translation.
 */
#pragma once
// A geometry-like test object: one mesh model, placed as a square of the given size.

#include <string>

#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cMeshChild : public cGameObject {
 public:
  cMeshChild(const std::string& name, cGameObject* parent, const std::string& model, float x, float y,
             float size = 8, float z = 0)
      : cGameObject(name, parent), mModel(true) {
    mModel.Attach(this);
    SetModel(&mModel);
    SetString("model", model);
    D3DXMATRIX local, scale;
    D3DXMatrixScaling(&scale, size, size, 1);
    D3DXMatrixTranslation(&local, x, y, z);
    // Scale, then translate: with x = 16 and size = 32 the unit quad spans 16 to 48.
    D3DXMatrixMultiply(&local, &scale, &local);
    SetLocalMatrix(local);
  }
  // Members are destroyed before the base destructor runs, so the base's model pointer is cleared
  // first.
  ~cMeshChild() override { SetModel(nullptr); }

  cMeshModel& Model() { return mModel; }

 private:
  cMeshModel mModel;
};
