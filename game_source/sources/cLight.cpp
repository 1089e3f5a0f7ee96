#include "sources/cLight.h"

#include "source/core/MathUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/impl/cGameScene.h"
#include "sources/cLocationForm.h"

cLight* hoveredLight = nullptr;

cLight::cLight(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  SetModel(&mMeshModel);
  mMeshModel.Attach(this);
  Properties().Install(kKeyword, MakeAccessorProperty<cLight, bool>(this, &cLight::SetLightProperty,
                                                                    &cLight::GetLightProperty));
}

cLight::~cLight() {
  if (hoveredLight == this) hoveredLight = nullptr;
  SetModel(nullptr);
}

void cLight::SetLightProperty(const bool* value) {
  mLightFlag = *value;
  hoveredLight = this;
  SetColor(1, 1, 1, 1);
}

bool cLight::IsParentUnderPointer() const {
  cGameObject* parent = GetParent();
  return parent != nullptr && parent->IsEnabled() && parent->Collision().HitTest(parent->GetLocalPickRay());
}

bool cLight::HandleInput() {
  cGameObject::HandleInput();
  if (!IsEnabled() || !IsParentUnderPointer()) return false;
  if (hoveredLight == nullptr) {
    SetColor(1, 1, 1, 1);
    hoveredLight = this;
  } else if (hoveredLight != this && GetWorldMatrix()._43 < hoveredLight->GetWorldMatrix()._43) {
    hoveredLight = this;
  }
  return false;
}

bool cLight::IsHighlighted() const { return hoveredLight == this; }

float cLight::DrawAlpha() const {
  if (IsHighlighted()) return 1.0f;
  if (mFadeTimer < 0) return 0.0f;
  return Clamp(mFadeTimer / kFadeTime, 0.0f, 1.0f);
}

// The fade's alpha is applied at once (the effective colour is otherwise derived at the next
// update, a frame late for a fade of a few frames) and the own colour is opaque again after the
// draw, so a light that faded out is still collected when it is highlighted again.
void cLight::Draw() {
  if (ispyPageOpen) return;
  const bool highlighted = IsHighlighted();
  if (!highlighted && mFadeTimer < 0) return;
  SetColor(1, 1, 1, DrawAlpha());
  RefreshColor(true);
  cGameObject::Draw();
  SetColor(1, 1, 1, 1);
  if (highlighted) mFadeTimer = kFadeTime;
}

void cLight::Update(float dt) {
  cGameObject::Update(dt);
  mFadeTimer -= dt;
}

void RegisterLightKind() { GetGameScene()->GetFactory().RegisterKind(cLight::kKeyword, &CreateKind<cLight>); }
