#pragma once
// The `menu_item` kind: a text that a release over it selects, exclusively among its siblings,
// showing the selection with its direct child "selection". The properties `checked` and
// `menu_select` both reach the selected state.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cTextModel.h"

class cGameMenuItem : public cGameObject {
 public:
  cGameMenuItem(const std::string& name, cGameObject* parent);
  ~cGameMenuItem() override;

  // Finds the selection marker and shows it as the item's state.
  void OnLoaded() override;
  bool HandleInput() override;
  const char* TypeName() const override { return "menu_item"; }

  // Selecting clears the siblings' `menu_select`; the marker follows. Nothing when the state is
  // already the value.
  void SetSelected(bool selected);
  bool IsSelected() const { return mChecked; }
  bool IsOver() const { return mOver; }
  bool IsPressed() const { return mPressed; }
  // The marker found when the item was loaded, while it is still a child; null otherwise.
  cGameObject* GetMarker() const;
  cTextModel& TextModel() { return mTextModel; }

 private:
  void SetCheckedProperty(const bool* selected) { SetSelected(*selected); }
  void GetCheckedProperty(bool* selected) { *selected = mChecked; }

  cObjectDelegateRef* mOnClick;
  cTextModel mTextModel;
  cGameObject* mMarker = nullptr;
  bool mOver = false;
  bool mPressed = false;
  bool mChecked = false;
};
