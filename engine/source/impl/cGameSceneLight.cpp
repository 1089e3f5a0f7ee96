/*
 * Binds a scene light object to a record in the scene's light list: added with defaults on
 * construction, placed by the world matrix and marked in use at each collection, and removed on
 * destruction only while the scene is alive.
 */
#include "source/impl/cGameSceneLight.h"

#include "source/core/cAccessorProperty.h"
#include "source/directx/cDirectXLight.h"
#include "source/impl/cGameScene.h"

namespace {

constexpr D3DVECTOR kDefaultPosition{512, 384, -600};
constexpr D3DVECTOR kDefaultDirection{0, 0, 1};
constexpr D3DCOLORVALUE kDefaultDiffuse{1, 1, 1, 0};
constexpr D3DCOLORVALUE kDefaultAmbient{0.1f, 0.1f, 0.1f, 0};
constexpr D3DCOLORVALUE kDefaultSpecular{1, 1, 1, 0};

void SetDefaults(cDirectXLight& light) {
  D3DXMATRIX placement;
  // The direction goes in the third row and the position in the fourth, the layout of the world
  // matrix that CollectForDrawing also passes to SetFromMatrix.
  placement._31 = kDefaultDirection.x;
  placement._32 = kDefaultDirection.y;
  placement._33 = kDefaultDirection.z;
  placement._41 = kDefaultPosition.x;
  placement._42 = kDefaultPosition.y;
  placement._43 = kDefaultPosition.z;
  light.SetType(0);
  light.SetFromMatrix(placement);
  light.SetDiffuse(kDefaultDiffuse);
  light.SetAmbient(kDefaultAmbient);
  light.SetSpecular(kDefaultSpecular);
}

}  // namespace

cGameSceneLight::cGameSceneLight(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), mRecord(GetGameScene()->GetLights().AddLight(SetDefaults)) {
  Properties().Install("diffuse", MakeAccessorProperty<cGameSceneLight, D3DXVECTOR3>(
                                      this, &cGameSceneLight::SetDiffuseProperty, nullptr));
}

// Once the scene is going away its list goes with it, and the record with the list.
cGameSceneLight::~cGameSceneLight() {
  if (cGameScene::IsAlive()) GetGameScene()->GetLights().RemoveLight(mRecord);
}

const cDirectXLight& cGameSceneLight::GetLight() const { return mRecord->light; }

void cGameSceneLight::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  // Refreshed on every collection, so the light follows the object as it moves.
  mRecord->light.SetFromMatrix(GetWorldMatrix());
  mRecord->inUse = true;
  cGameObject::CollectForDrawing(list, camera);
}

void cGameSceneLight::SetDiffuseProperty(const D3DXVECTOR3* colour) {
  // Alpha is fixed at 1; the property supplies only red, green and blue.
  mRecord->light.SetDiffuse({colour->x, colour->y, colour->z, 1});
}
