#pragma once
// The `subscene` kind: a geometry object whose property `scene` instantiates the children of a
// scene resource under it. Each setting adds another set of children; the scene's own root
// settings are not applied to the object.

#include <string>

#include "source/impl/cGameGeometry.h"

class cGameSubscene : public cGameGeometry {
 public:
  cGameSubscene(const std::string& name, cGameObject* parent);
  ~cGameSubscene() override;

  const char* TypeName() const override { return "subscene"; }

  // Makes the children of the named scene's root under this object. An unknown name does
  // nothing; so does a scene that this thread is already instantiating further up, which would
  // otherwise include itself without end.
  void SetScene(const std::string& name);

 private:
  void SetSceneProperty(const std::string* name) { SetScene(*name); }
};
