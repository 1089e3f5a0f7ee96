#pragma once
// The model of clear_z objects: drawing it clears depth and stencil, so the layers drawn after it
// in the sorted draw are not hidden by the depth of those drawn before.

#include "source/impl/cStillModel.h"

class cClearZModel : public cStillModel {
 public:
  void Draw() override;
};
