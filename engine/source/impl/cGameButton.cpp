#include "source/impl/cGameButton.h"

#include "source/core/cAccessorProperty.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

cGameButton::cGameButton(const std::string& name, cGameObject* parent) : cGameButton(name, parent, eStyle::kTextured) {}

cGameButton::cGameButton(const std::string& name, cGameObject* parent, eStyle style)
    : cGameObject(name, parent), mStyle(style) {
  mOnClick = &RegisterEvent("on_click");
  mOnMouseDown = &RegisterEvent("on_mouse_down");
  mOnMouseUp = &RegisterEvent("on_mouse_up");
  if (mStyle == eStyle::kTextured) {
    mOnMouseOver = &RegisterEvent("on_mouse_over");
    mOnMouseOut = &RegisterEvent("on_mouse_out");
  }
  SetModel(&mMeshModel);
  mMeshModel.Attach(this);
  Properties().Install("click_snd", MakeAccessorProperty<cGameButton, std::string>(this, &cGameButton::SetClickSoundProperty, nullptr));
  Properties().Install("select_snd", MakeAccessorProperty<cGameButton, std::string>(this, &cGameButton::SetSelectSoundProperty, nullptr));
  AssignSoundByName(mClickSound, kDefaultClickSound);
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameButton::~cGameButton() {
  Collision().SetMesh(nullptr);
  SetModel(nullptr);
}

bool cGameButton::PointerIsOver() {
  return mStyle == eStyle::kTextured ? Collision().HitTest(GetLocalPickRay()) : GetObjectBoxHit();
}

// Leaving lets go of a press; entering keeps it, so a press that left and came back shows again.
void cGameButton::TrackPointer() {
  const bool now = PointerIsOver();
  if (now == mOver) return;
  mOver = now;
  if (now) {
    PlayControlSound(mSelectSound);
    if (mOnMouseOver != nullptr) Fire(*mOnMouseOver);
  } else {
    if (mOnMouseOut != nullptr) Fire(*mOnMouseOut);
    mPressed = false;
  }
  if (!mPressed) RefreshState();
}

bool cGameButton::HandleInput() {
  const bool wasOver = mOver;
  TrackPointer();
  cGameObject::HandleInput();
  if (mOver && IsLeftButtonPressed()) {
    if (!mPressed) PlayControlSound(mClickSound);
    Fire(*mOnMouseDown);
    mPressed = mArmed = true;
    RefreshState();
    return false;
  }
  if (!IsLeftButtonReleased()) return false;
  return Release(wasOver);
}

// The textured button also clicks when the pointer left it in this very pass; the animated one
// needs the pointer over it at the release.
bool cGameButton::Release(bool wasOver) {
  mPressed = false;
  RefreshState();
  const bool overEnough = mStyle == eStyle::kTextured ? mOver || wasOver : mOver;
  const bool clicked = overEnough && mArmed;
  if (clicked) {
    Fire(*mOnClick);
    GetGameScene()->StopInputPass();
  }
  mArmed = false;
  Fire(*mOnMouseUp);
  return clicked;
}

void cGameButton::RefreshState() {
  if (!IsEnabled()) {
    mMeshModel.SetTextureOffset(0.5f, 0.5f);
  } else if (mPressed) {
    mMeshModel.SetTextureOffset(0.0f, 0.5f);
  } else if (mOver) {
    mMeshModel.SetTextureOffset(0.5f, 0.0f);
  } else {
    mMeshModel.SetTextureOffset(0.0f, 0.0f);
  }
}
