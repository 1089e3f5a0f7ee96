#pragma once
// The clear_z kind: an object whose place in the draw order (its `sort` layer) separates the
// layers before it from those after it by clearing depth and stencil there.

#include <string>

#include "source/impl/cClearZModel.h"
#include "source/impl/cGameObject.h"

class cGameClearZ : public cGameObject {
 public:
  cGameClearZ(const std::string& name, cGameObject* parent);
  // The model is a member: the object stops pointing at it before it goes.
  ~cGameClearZ() override { SetModel(nullptr); }

  const char* TypeName() const override { return "clear_z"; }

 private:
  cClearZModel mModel;
};
