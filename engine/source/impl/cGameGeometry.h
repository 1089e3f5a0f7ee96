#pragma once
// The `geometry` kind: a plain object drawn by one mesh model, whose properties are the model's.
// The base of the kinds that add behaviour to a drawn mesh.

#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cGameGeometry : public cGameObject {
 public:
  cGameGeometry(const std::string& name, cGameObject* parent);
  ~cGameGeometry() override;

  const char* TypeName() const override { return "geometry"; }

  cMeshModel& MeshModel() { return mMeshModel; }

 private:
  // Loads when the scene loads models, not necessarily at once.
  cMeshModel mMeshModel{false};
};
