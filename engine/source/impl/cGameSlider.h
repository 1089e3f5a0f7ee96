#pragma once
// A slider of the scene (keyword "slider"): an integer between a minimum and a maximum, set by
// dragging a knob along a track or through the property "cur". The knob and the track are
// direct children whose property "object" is "button" and "tracker"; their boxes, taken when the
// slider has loaded, fix the knob's travel. Each change of the value fires "on_change" and
// shows the value's fraction on the subtree's "fill" motion and "fill" model animation.

#include <string>

#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cGameSlider : public cGameObject {
 public:
  cGameSlider(const std::string& name, cGameObject* parent);
  ~cGameSlider() override;

  // Finds the knob and the track and derives the travel from their boxes; a part that is
  // missing is logged and stood in for (the track by the slider's own box, the knob by the
  // track's). Values set before this have not moved the knob; the next SetCur does.
  void OnLoaded() override;
  // Never blocks the children. The knob is grabbed while the pointer is over it or while the
  // left button stays down after that; a grabbed slider holds the modal stack, and dragging
  // sets the value from the pointer's place along the travel.
  bool HandleInput() override;
  const char* TypeName() const override { return "slider"; }

  // Clamps the value into the range, moves the knob to its place along the travel and fires
  // "on_change" (not again from inside an "on_change" handler).
  void SetCur(int32_t value);
  int32_t GetCur() const { return mCur; }
  int32_t GetMin() const { return mMin; }
  int32_t GetMax() const { return mMax; }
  bool IsVertical() const { return mVertical; }
  bool IsGrabbed() const { return mGrabbed; }
  // None until loaded, and once the part has left the slider.
  cGameObject* GetKnob() const { return HasChild(mKnob) ? mKnob : nullptr; }
  cGameObject* GetTracker() const { return HasChild(mTracker) ? mTracker : nullptr; }
  const D3DXVECTOR3& GetTrackOrigin() const { return mTrackOrigin; }
  const D3DXVECTOR3& GetTrackExtent() const { return mTrackExtent; }

 private:
  // The value's place in the range, 0 .. 1; 0 for an empty range.
  float Fraction() const;
  // The value at a place along the travel (track space), the range's span truncated toward the
  // track's start.
  int32_t ValueAt(const D3DXVECTOR3& place) const;
  void MoveKnob(float fraction);

  void SetMinProperty(const int* value);
  void SetMaxProperty(const int* value);
  void SetCurProperty(const int* value) { SetCur(*value); }
  void GetCurProperty(int* value) { *value = mCur; }

  cObjectDelegateRef* mOnChange;
  cMeshModel mModel{false};
  cGameObject* mTracker = nullptr;
  cGameObject* mKnob = nullptr;
  D3DXVECTOR3 mTrackOrigin{0, 0, 0};
  D3DXVECTOR3 mTrackExtent{0, 0, 0};
  D3DXVECTOR3 mKnobOffset{0, 0, 0};
  bool mNotifying = false;
  int32_t mCur = 0;
  int32_t mMin = 0;
  int32_t mMax = 100;
  cAABB mTrackBox;
  bool mVertical = false;
  bool mGrabbed = false;
};
