#include "source/impl/cGameSlider.h"

#include <algorithm>
#include <cmath>

#include "source/core/MathUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cLog.h"
#include "source/core/cVariableProperty.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

namespace {

constexpr const char* kSourceFile = "source\\impl\\cGameSlider";
// The motion and the model animation that show the value's fraction.
constexpr const char* kFill = "fill";

float Width(const cAABB& box) { return box.max.x - box.min.x; }
float Height(const cAABB& box) { return box.max.y - box.min.y; }
float Depth(const cAABB& box) { return box.max.z - box.min.z; }

}  // namespace

cGameSlider::cGameSlider(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mOnChange = &RegisterEvent("on_change");
  SetModel(&mModel);
  mModel.Attach(this);
  cPropertyMap& properties = Properties();
  properties.Install("vertical", cPropertyRef(new cBoolProperty(&mVertical)));
  properties.Install("min", MakeAccessorProperty<cGameSlider, int>(this, &cGameSlider::SetMinProperty, nullptr));
  properties.Install("max", MakeAccessorProperty<cGameSlider, int>(this, &cGameSlider::SetMaxProperty, nullptr));
  properties.Install("cur", MakeAccessorProperty<cGameSlider, int>(this, &cGameSlider::SetCurProperty,
                                                                     &cGameSlider::GetCurProperty));
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameSlider::~cGameSlider() {
  Collision().SetMesh(nullptr);
  SetModel(nullptr);
}

void cGameSlider::SetMinProperty(const int* value) {
  mMin = *value;
  SetCur(mCur);
}

void cGameSlider::SetMaxProperty(const int* value) {
  mMax = *value;
  SetCur(mCur);
}

// The knob travels from the track's start by the track's size less half the knob's.
void cGameSlider::OnLoaded() {
  LoadDeferred();
  mKnob = FindChildByProperty("object", "button");
  mTracker = FindChildByProperty("object", "tracker");
  if (mTracker != nullptr) {
    mTrackBox = mTracker->GetLocalBox();
  } else {
    LogAt(cLog::kInfo, kSourceFile, 86, "cGameSlider: Tracker object not found, check the model");
    mTrackBox = GetLocalBox();
  }
  cAABB knobBox;
  if (mKnob != nullptr) {
    knobBox = mKnob->GetLocalBox();
  } else {
    LogAt(cLog::kInfo, kSourceFile, 97, "cGameSlider: Button object not found, check the model");
    knobBox = mTrackBox;
  }
  mTrackOrigin = Vec3Add(mTrackBox.min, knobBox.max);
  mTrackExtent = {Width(mTrackBox) - Width(knobBox) * 0.5f, Height(mTrackBox) - Height(knobBox) * 0.5f,
                  Depth(mTrackBox)};
  ObjectAnimation().PlayMotion(kFill);
  ObjectAnimation().StopMotion(kFill);
  ModelAnimation().Play(kFill);
  ModelAnimation().Stop(kFill);
}

void cGameSlider::SetCur(int32_t value) {
  mCur = value < mMin ? mMin : value > mMax ? mMax : value;
  const float fraction = Fraction();
  MoveKnob(fraction);
  if (!mNotifying) {
    mNotifying = true;
    Fire(*mOnChange);
    mNotifying = false;
  }
  ObjectAnimation().SeekMotion(kFill, fraction);
  ModelAnimation().SetPosition(kFill, fraction);
}

float cGameSlider::Fraction() const {
  if (mMax == mMin) return 0.0f;
  return static_cast<float>((static_cast<double>(mCur) - mMin) / (static_cast<double>(mMax) - mMin));
}

// A vertical knob moves down the travel as the value grows.
void cGameSlider::MoveKnob(float fraction) {
  const D3DXVECTOR3 offset = mVertical ? D3DXVECTOR3{0, -mTrackExtent.y * fraction, 0}
                                       : D3DXVECTOR3{mTrackExtent.x * fraction, 0, 0};
  cGameObject* knob = GetKnob();
  if (knob == nullptr) return;
  const D3DXVECTOR3 step = Vec3Subtract(offset, mKnobOffset);
  D3DXMATRIX translation;
  D3DXMatrixTranslation(&translation, step.x, step.y, step.z);
  D3DXMATRIX local;
  D3DXMatrixMultiply(&local, &knob->GetLocalMatrix(), &translation);
  knob->SetLocalMatrix(local);
  mKnobOffset = offset;
}

bool cGameSlider::HandleInput() {
  if (!IsLeftButtonDown() || !mGrabbed) {
    const bool wasGrabbed = mGrabbed;
    cGameObject* knob = GetKnob();
    mGrabbed = knob != nullptr && knob->GetObjectBoxHit();
    if (mGrabbed != wasGrabbed) SetModal(mGrabbed);
    return false;
  }
  const cRay& ray = GetGameScene()->GetPickRay();
  const D3DXMATRIX& world = GetWorldMatrix();
  const D3DXVECTOR3 place{ray.origin.x - world._41 - mTrackOrigin.x, ray.origin.y - world._42 - mTrackOrigin.y, 0};
  const int32_t value = ValueAt(place);
  if (value != mCur) SetCur(value);
  return false;
}

// A travel of no length (a knob as large as its track) reads as its start, the minimum. Going
// up a vertical travel gives the maximum at its far end: max - trunc((1 - e / extent) x span), so
// every range reaches its whole span.
int32_t cGameSlider::ValueAt(const D3DXVECTOR3& place) const {
  const double extent = mVertical ? mTrackExtent.y : mTrackExtent.x;
  if (!(extent > 0) || !std::isfinite(extent)) return mMin;
  const double along = mVertical ? place.y : place.x;
  const double reached = std::isnan(along) ? 0.0 : std::clamp(along, 0.0, extent);
  const double span = static_cast<double>(mMax) - mMin;
  if (mVertical) return static_cast<int32_t>(mMax - std::trunc((1 - reached / extent) * span));
  return static_cast<int32_t>(mMin + std::trunc(reached * span / extent));
}
