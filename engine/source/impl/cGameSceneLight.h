#pragma once
// The scene_light kind: a fixed-function light placed in the scene by its object. The light
// takes its position and direction from the object's world matrix and is on only in frames in
// which the object is collected for drawing; a hidden object's light goes dark in the next frame.
// At most four lights are on at once, so a fifth visible one stays dark.
//
// The light lives in the scene's light list for as long as the object does. Objects may be made
// on a loading thread while the main thread draws: the list's lock covers entering and leaving.

#include <string>

#include "source/impl/cGameObject.h"

class cDirectXLight;
struct cSceneLightRecord;

class cGameSceneLight : public cGameObject {
 public:
  // A point light at (512, 384, -600), facing +z, diffuse (1, 1, 1, 0), ambient 0.1, specular
  // (1, 1, 1, 0), range 1000. Installs the property `diffuse` ("r g b", alpha 1).
  cGameSceneLight(const std::string& name, cGameObject* parent);
  // Leaves the light list; the light goes dark when it held a device slot.
  ~cGameSceneLight() override;

  const char* TypeName() const override { return "scene_light"; }
  // Places the light by the world matrix and marks it used for this frame.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  const cDirectXLight& GetLight() const;

 private:
  void SetDiffuseProperty(const D3DXVECTOR3* colour);

  cSceneLightRecord* mRecord;
};
