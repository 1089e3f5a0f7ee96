#pragma once
// A toggle of the scene (keyword "checkbox"): a mesh whose texture is a 4 x 2 atlas of its
// states, clicked on and off with the left mouse button. Each change fires "on_click"; the
// property "checked" reads and sets the state. The radio button shares its skin and input rule.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cGameCheckbox : public cGameObject {
 public:
  cGameCheckbox(const std::string& name, cGameObject* parent);
  ~cGameCheckbox() override;

  // Never blocks the children. A press over the box and a release while still pressed toggles;
  // leaving the box in between cancels the press.
  bool HandleInput() override;
  // The atlas cell of the state: not enabled, then pressed, then over, then normal.
  void RefreshState() override;
  const char* TypeName() const override { return "checkbox"; }

  // Nothing when the value is the current one; else re-skins and fires "on_click".
  virtual void SetChecked(bool checked);
  bool IsChecked() const { return mChecked; }
  bool IsOver() const { return mOver; }
  bool IsPressed() const { return mPressed; }

 protected:
  // Whether a press may start; a checked radio refuses.
  virtual bool TakesPress() const { return true; }
  // A release that completes a press: the press ends, then the state toggles.
  virtual void OnReleased();
  void EndPress() { mPressed = false; }
  void StoreChecked(bool checked) { mChecked = checked; }
  // Re-skins and fires "on_click".
  void SkinAndNotify();
  // For kinds that add names reaching the same state.
  void InstallCheckedProperty(const std::string& name);

 private:
  void SetCheckedProperty(const bool* checked) { SetChecked(*checked); }
  void GetCheckedProperty(bool* checked) { *checked = mChecked; }

  cObjectDelegateRef* mOnClick;
  cMeshModel mModel{false};
  bool mOver = false;
  bool mPressed = false;
  bool mChecked = false;
};
