#pragma once
// A mesh instance as a drawable device object: what models, the cursor manager and game objects
// hold and draw. Its buffers belong to its gscene resource or are static, so it has nothing to
// release or re-create around a device reset and does not enter the device-object list.

#include <string>

#include "source/core/cColor.h"
#include "source/directx/cDeviceObject.h"
#include "source/directx/mesh/cMeshInstance.h"

class cMesh : public cDeviceObject, public cMeshInstance {
 public:
  cMesh() = default;
  explicit cMesh(const std::string& name) : cMeshInstance(name) {}
  cMesh(const cMesh& other) : cDeviceObject(), cMeshInstance(other) {}
  cMesh& operator=(const cMesh& other) {
    Assign(other);
    return *this;
  }

  // Draws every subset at the device's current world transform, tinted by the colour: through
  // the effect's first pass when there is an effect, else with fixed function (the colour as
  // material while lighting is on, as texture factor while it is off). Nothing without vertices.
  void Draw(const cColor& colour);
  // Advances the animation controller by dt while it plays. A stopped controller is updated by 0
  // only to write its pose again into vertices a device reset has lost.
  void UpdateAnimation(float dt);

 private:
  void DrawWithEffect(cDirectXShaderEffect& effect, const cColor& colour);
  void DrawFixed(const cColor& colour);
  void DrawSubset(const cMeshSubset& subset);
};
